#pragma once
// Sorted sets of texts, ordered by plain byte comparison (unsigned bytes, a
// shorter text before a longer one that begins with it) and holding no
// duplicate: inserting a text already there leaves the set unchanged.
#include <string>
#include <string_view>

#include "ui/collections/sorted_collection.h"

namespace ui {

struct ByteOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a.compare(b) < 0; }
};

class TStringCollection : public TSortedCollection<std::string, ByteOrder> {
 public:
  explicit TStringCollection(int limit = 0, int delta = kDefaultCollectionDelta)
      : TSortedCollection<std::string, ByteOrder>(limit, delta, false) {}

  // Inserts a copy of text; its index, or -1 when it was already there (or
  // the set is full).
  int Insert(std::string_view text) {
    return TSortedCollection<std::string, ByteOrder>::Insert(std::make_unique<std::string>(text));
  }
  using TSortedCollection<std::string, ByteOrder>::Insert;

  bool Contains(std::string_view text) const { return Search(text).found; }
};

// Texts in the order they were added, for lists shown as they are.
using TStringList = TCollection<std::string>;

}  // namespace ui
