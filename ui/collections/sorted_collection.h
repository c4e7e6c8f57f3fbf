#pragma once
// A collection kept in the order of a comparison, searched by binary search.
// Equal items are refused unless the collection is made to allow them; then
// a new item goes after those equal to it.
#include <functional>
#include <memory>

#include "ui/collections/collection.h"

namespace ui {

struct SearchResult {
  bool found;
  int index;  // where the key is, or where it would be inserted
};

// Compare orders items and keys: Compare()(a, b) is true when a goes before
// b, for items against items and, if Search is used with another key type,
// items against keys both ways.
template <class T, class Compare = std::less<>>
class TSortedCollection : public TCollection<T> {
 public:
  explicit TSortedCollection(int limit = 0, int delta = kDefaultCollectionDelta,
                             bool duplicates = false, Compare compare = Compare())
      : TCollection<T>(limit, delta), duplicates_(duplicates), compare_(std::move(compare)) {}

  bool Duplicates() const { return duplicates_; }

  // The first item not before key: found when it equals key.
  template <class Key>
  SearchResult Search(const Key& key) const {
    int low = 0;
    int high = this->Count();
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (compare_(*this->At(middle), key)) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    const bool found = low < this->Count() && !compare_(key, *this->At(low));
    return {found, low};
  }

  // Inserts item at its place and returns its index; -1, and the item is
  // destroyed, when an equal item is there and duplicates are refused, or
  // when the collection is full.
  int Insert(std::unique_ptr<T> item) {
    SearchResult place = Search(*item);
    if (place.found) {
      if (!duplicates_) return -1;
      while (place.index < this->Count() && !compare_(*item, *this->At(place.index))) {
        ++place.index;
      }
    }
    return TCollection<T>::AtInsert(place.index, std::move(item)) ? place.index : -1;
  }

  // The position of an item in a sorted collection is not the caller's choice.
  bool AtInsert(int, std::unique_ptr<T>) = delete;

 private:
  bool duplicates_;
  Compare compare_;
};

}  // namespace ui
