/*
 * Keeps code break points in a vector sorted by address, at most one per address, and decides at
 * each arrival whether the run stops. Set parses the condition before it replaces or inserts;
 * Reached tests that condition and counts the hit. Counted hands out pointers into the same
 * vector, so its entries must not be used after break points are set or cleared.
 */
#include "core/breakpoints/break_point_set.h"

#include <algorithm>
#include <variant>

namespace core {

namespace {

// A template, so that it serves the const vector in At as well as the mutable one in Find and
// Clear.
template <typename Points>
auto FindIn(Points& points, std::uint16_t address) {
  return std::find_if(points.begin(), points.end(), [&](const TBreakPoint& p) { return p.Address == address; });
}

std::string FullMessage(std::size_t capacity) {
  return "The target holds " + std::to_string(capacity) + (capacity == 1 ? " break point" : " break points") +
         "; clear one to set another";
}

}  // namespace

TBreakPointAnswer TBreakPointSet::Set(std::uint16_t address, std::string_view condition, std::uint32_t stopFromHit,
                                      const TNameLookup& lookup) {
  TBreakPoint point{address, std::nullopt, std::max<std::uint32_t>(stopFromHit, 1), 0};
  // Spaces alone count as no condition.
  if (condition.find_first_not_of(' ') != std::string_view::npos) {
    auto parsed = TBreakCondition::Parse(condition, lookup);
    // Returns before points_ is touched, so a condition that does not parse leaves an existing
    // break point and its count as they were.
    if (const std::string* error = std::get_if<std::string>(&parsed)) return {false, "Condition, " + *error};
    point.Condition = std::get<TBreakCondition>(std::move(parsed));
  }
  // Replacing comes before the capacity check: with a capacity of 1 already used, the same address
  // can still be set again.
  if (TBreakPoint* existing = Find(address)) {
    *existing = std::move(point);
    return {true, {}};
  }
  if (capacity_ && points_.size() >= *capacity_) return {false, FullMessage(*capacity_)};
  // Inserting at the first address not below the new one keeps the order that All promises.
  const auto at = std::lower_bound(points_.begin(), points_.end(), address,
                                   [](const TBreakPoint& p, std::uint16_t a) { return p.Address < a; });
  points_.insert(at, std::move(point));
  return {true, {}};
}

TBreakPointAnswer TBreakPointSet::SetData(const DataBreakPoint& point) {
  if (capacity_) return {false, "The in-circuit debugger has no data break points"};
  data_.Add(point);
  return {true, {}};
}

bool TBreakPointSet::Clear(std::uint16_t address) {
  const auto at = FindIn(points_, address);
  if (at == points_.end()) return false;
  points_.erase(at);
  return true;
}

const TBreakPoint* TBreakPointSet::At(std::uint16_t address) const {
  const auto at = FindIn(points_, address);
  return at == points_.end() ? nullptr : &*at;
}

TBreakPoint* TBreakPointSet::Find(std::uint16_t address) {
  const auto at = FindIn(points_, address);
  return at == points_.end() ? nullptr : &*at;
}

bool TBreakPointSet::Reached(std::uint16_t address, TTarget& target) {
  TBreakPoint* point = Find(address);
  // An arrival whose condition fails is not counted. With StopFromHit 3, the first two hits return
  // false and the third returns true.
  if (point == nullptr || (point->Condition && !point->Condition->Holds(target))) return false;
  ++point->Hits;
  return point->Hits >= point->StopFromHit;
}

std::vector<TCountedBreakPoint> TBreakPointSet::Counted() {
  std::vector<TCountedBreakPoint> counted;
  for (TBreakPoint& point : points_) {
    TCountedBreakPoint& entry = counted.emplace_back();
    entry.Address = point.Address;
    entry.Condition = point.Condition ? &*point.Condition : nullptr;
    entry.Hits = &point.Hits;
    // Left empty for 1, since StopsAt then stops even at hit number 0. The lambda holds its own
    // copy of StopFromHit.
    if (point.StopFromHit > 1)
      entry.StopsAtHit = [from = point.StopFromHit](std::uint32_t hit) { return hit >= from; };
  }
  return counted;
}

}  // namespace core
