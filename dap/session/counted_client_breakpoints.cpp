/*
 * Translates the client's break points into the core's counted form, both for a run and for
 * finding which ones stop at an address. Both paths use CountedFrom, so they judge a point by the
 * same rules.
 */
#include "dap/session/counted_client_breakpoints.h"

namespace dap {
namespace {

core::TCountedBreakPoint CountedFrom(SessionBreakpoint& point) {
  // Condition and Hits point into the book's own entry, so the result is valid only while that
  // entry stays in place. A log point never stops.
  core::TCountedBreakPoint counted{.Address = point.address,
                                   .Condition = point.condition ? &*point.condition : nullptr,
                                   .Hits = &point.hits,
                                   .Stops = point.logMessage.empty(),
                                   .StopsAtHit = {}};
  if (!point.hitCondition.empty())
    counted.StopsAtHit = [condition = point.hitCondition](std::uint32_t hit) {
      // A condition that does not parse stops at every hit.
      return HitConditionHolds(condition, hit).value_or(true);
    };
  return counted;
}

}  // namespace

std::vector<core::TCountedBreakPoint> CountedClientBreakpoints::Counted() {
  std::vector<core::TCountedBreakPoint> counted;
  for (const std::uint16_t address : book_.Addresses().Addresses())
    for (SessionBreakpoint* point : book_.At(address)) counted.push_back(CountedFrom(*point));
  return counted;
}

std::vector<int> CountedClientBreakpoints::StoppingAt(std::uint16_t address, TTarget& target) {
  std::vector<int> ids;
  for (SessionBreakpoint* point : book_.At(address)) {
    const core::TCountedBreakPoint counted = CountedFrom(*point);
    // The stored count is passed as it stands.
    if (counted.HitBy(target) && counted.StopsAt(point->hits)) ids.push_back(point->id);
  }
  return ids;
}

}  // namespace dap
