#pragma once
// TCountedBreakPoint: a break point as the moves back through a run's
// record see it, whichever client keeps it: where it is, which arrivals are
// its hits, its count of them and which hit numbers stop a forward run. A
// move back sets the count to what it was at the point reached, so that a
// run forward from there counts as the original run did.
//
// TCountedBreakPoints: a client's break points in that form, taken afresh
// for every move (they point into the client's own).
#include <cstdint>
#include <functional>
#include <vector>

#include "core/breakpoints/break_condition.h"

namespace core {

struct TCountedBreakPoint {
  std::uint16_t Address = 0;
  const TBreakCondition* Condition = nullptr;  // none: every arrival is a hit
  std::uint32_t* Hits = nullptr;               // the hits counted so far
  bool Stops = true;                           // false: a log point, which never stops
  std::function<bool(std::uint32_t hit)> StopsAtHit;  // none: every hit stops

  // Whether the arrival where the target stands is a hit.
  bool HitBy(TTarget& target) const { return Condition == nullptr || Condition->Holds(target); }
  // Whether the hit with this number stopped a forward run. A hit before
  // the count began (number 0: the break point was set, or its count
  // started again, after it) stops only a break point that stops at every
  // hit.
  bool StopsAt(std::uint32_t hit) const {
    if (!Stops) return false;
    if (!StopsAtHit) return true;
    return hit > 0 && StopsAtHit(hit);
  }
};

class TCountedBreakPoints {
 public:
  virtual std::vector<TCountedBreakPoint> Counted() = 0;

 protected:
  ~TCountedBreakPoints() = default;
};

}  // namespace core
