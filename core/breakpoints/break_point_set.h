#pragma once
// TBreakPointSet: the code break points of a debugging session, each with
// an optional condition and a count of its hits. The simulator takes any
// number; an in-circuit debugger only as many as its hardware compares, and
// a further one is refused with a message that says so.
//
// A hit is an arrival of the target at the break point's address with its
// condition holding (or without a condition). A break point stops the run
// at its hit number StopFromHit and at every hit after it (1: every hit).
//
// The moves back through a run's record see the set as counted break
// points (counted_break_point.h) and set its counts back with the program.
//
// The set also holds data break points (target/data_break_points.h), which
// a run request carries to the simulator; an in-circuit debugger's set (one
// with a capacity) refuses them, as its hardware compares code addresses
// only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/breakpoints/break_condition.h"
#include "core/breakpoints/counted_break_point.h"
#include "target/data_break_points.h"

class TTarget;

namespace core {

struct TBreakPoint {
  std::uint16_t Address = 0;
  std::optional<TBreakCondition> Condition;
  std::uint32_t StopFromHit = 1;
  std::uint32_t Hits = 0;
};

// What setting a break point came to: the message says why it was refused.
struct TBreakPointAnswer {
  bool Set = false;
  std::string Message;
};

class TBreakPointSet final : public TCountedBreakPoints {
 public:
  // capacity: how many the target can hold; none for any number.
  explicit TBreakPointSet(std::optional<std::size_t> capacity = std::nullopt) : capacity_(capacity) {}

  // Sets a break point at address, in place of one already there (its hit
  // count starts again). An empty condition is none; stopFromHit 0 counts
  // as 1.
  TBreakPointAnswer Set(std::uint16_t address, std::string_view condition = {}, std::uint32_t stopFromHit = 1,
                        const TNameLookup& lookup = {});
  // False when none was there.
  bool Clear(std::uint16_t address);
  void ClearAll() { points_.clear(); }

  const TBreakPoint* At(std::uint16_t address) const;
  // In order of their addresses.
  const std::vector<TBreakPoint>& All() const { return points_; }
  std::optional<std::size_t> Capacity() const { return capacity_; }

  TBreakPointAnswer SetData(const DataBreakPoint& point);
  // False when none was there.
  bool ClearData(const DataBreakPoint& point) { return data_.Remove(point); }
  const DataBreakPoints& Data() const { return data_; }

  // The target has reached address: counts a hit when a break point there
  // has its condition holding. True when the run is to stop there.
  bool Reached(std::uint16_t address, TTarget& target);

  std::vector<TCountedBreakPoint> Counted() override;

 private:
  TBreakPoint* Find(std::uint16_t address);

  std::optional<std::size_t> capacity_;
  std::vector<TBreakPoint> points_;
  DataBreakPoints data_;
};

}  // namespace core
