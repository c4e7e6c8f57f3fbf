#pragma once
// An owning, ordered collection of items with a capacity that grows by a
// fixed step. Items are owned: they are destroyed with the collection or
// when freed.
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/streams/stream_limits.h"

namespace ui {

// How many places a collection grows by unless told otherwise.
inline constexpr int kDefaultCollectionDelta = 16;

template <class T>
class TCollection {
 public:
  // limit: the first capacity; delta: how many places a full collection
  // grows by (0: it never grows beyond limit).
  explicit TCollection(int limit = 0, int delta = kDefaultCollectionDelta)
      : delta_(std::max(delta, 0)) {
    SetLimit(limit);
  }
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  TCollection(TCollection&&) noexcept = default;
  TCollection& operator=(TCollection&&) noexcept = default;
  virtual ~TCollection() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  // The capacity: a full collection grows by Delta() places before it takes
  // another item.
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  // Sets the capacity, never below Count() nor above kMaxCollectionSize.
  void SetLimit(int limit) {
    limit_ = std::clamp(limit, Count(), kMaxCollectionSize);
    items_.reserve(static_cast<std::size_t>(limit_));
  }

  // nullptr for an index out of range.
  T* At(int index) const {
    return IsIndex(index) ? items_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  T* First() const { return At(0); }
  T* Last() const { return At(Count() - 1); }
  // -1 when item is not in the collection.
  int IndexOf(const T* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].get() == item) return static_cast<int>(i);
    }
    return -1;
  }

  // Inserts item before index (0..Count()). False, and the item is
  // destroyed, when index is out of range or the collection is full and
  // cannot grow.
  bool AtInsert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count() || !MakeRoom()) return false;
    items_.insert(items_.begin() + index, std::move(item));
    return true;
  }
  // Appends at the end.
  bool Insert(std::unique_ptr<T> item) { return AtInsert(Count(), std::move(item)); }

  // Takes the item out without destroying it; nullptr for a bad index.
  std::unique_ptr<T> AtRemove(int index) {
    if (!IsIndex(index)) return nullptr;
    std::unique_ptr<T> item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
  }
  std::unique_ptr<T> Remove(const T* item) { return AtRemove(IndexOf(item)); }
  // Removes and destroys.
  void AtFree(int index) { AtRemove(index); }
  void Free(const T* item) { AtRemove(IndexOf(item)); }
  void FreeAll() { items_.clear(); }

  // Iteration over the items as owning pointers, in order.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  bool IsIndex(int index) const { return index >= 0 && index < Count(); }

 private:
  bool MakeRoom() {
    if (Count() < limit_) return true;
    if (delta_ == 0 || limit_ >= kMaxCollectionSize) return false;
    SetLimit(limit_ + delta_);
    return true;
  }

  std::vector<std::unique_ptr<T>> items_;
  int limit_ = 0;
  int delta_ = 0;
};

}  // namespace ui
