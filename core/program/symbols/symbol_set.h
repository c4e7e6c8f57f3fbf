#pragma once
// A sorted set of symbol texts, ordered by plain byte comparison (unsigned
// bytes, a shorter text before a longer one that begins with it) and holding
// no duplicate: inserting a text already there leaves the set unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace core {

class TSymbolSet {
 public:
  // True when the text was not in the set before.
  bool Insert(std::string_view text);
  bool Contains(std::string_view text) const;

  int Count() const { return static_cast<int>(texts_.size()); }
  bool IsEmpty() const { return texts_.empty(); }
  // nullptr for an index out of range.
  const std::string* At(int index) const;

  auto begin() const { return texts_.begin(); }
  auto end() const { return texts_.end(); }

 private:
  std::vector<std::string> texts_;
};

}  // namespace core
