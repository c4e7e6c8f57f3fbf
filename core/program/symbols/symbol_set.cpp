/*
 * Keeps the texts in a sorted vector and finds places by binary search, which Insert and Contains
 * share. Inserting at the lower bound is what preserves the order the next search relies on.
 */
#include "core/program/symbols/symbol_set.h"

#include <algorithm>

namespace core {

namespace {

auto PlaceOf(const std::vector<std::string>& texts, std::string_view text) {
  return std::lower_bound(texts.begin(), texts.end(), text,
                          [](const std::string& entry, std::string_view key) { return entry.compare(key) < 0; });
}

}  // namespace

bool TSymbolSet::Insert(std::string_view text) {
  const auto place = PlaceOf(texts_, text);
  if (place != texts_.end() && *place == text) return false;
  texts_.insert(place, std::string(text));
  return true;
}

bool TSymbolSet::Contains(std::string_view text) const {
  const auto place = PlaceOf(texts_, text);
  return place != texts_.end() && *place == text;
}

// The pointer refers into the vector, so a later Insert may invalidate it.
const std::string* TSymbolSet::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &texts_[static_cast<std::size_t>(index)];
}

}  // namespace core
