#pragma once
// TPastHits: the hits of break points in the record of a run, walked back
// from where the target stands. A break point's count at an earlier
// arrival is its count now less its hits after that arrival (the count at
// an arrival includes the hit there, as a forward run counts a hit on
// arriving). From that it knows which past hit would have stopped a
// forward run, and sets every count back to what it was at a point
// reached.
//
// A walk replays the record segment by segment (RunHistory::LastArrival),
// newest first, and ends where nothing older can matter: at the hit that
// stops, at a point already found later, at the oldest point of the record.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/breakpoints/counted_break_point.h"
#include "target/run_history.h"

class TTarget;

namespace core {

class TPastHits {
 public:
  // here: where the target stands, its arrival there already counted.
  TPastHits(TTarget& target, RunHistory& history, std::vector<TCountedBreakPoint> points, std::uint64_t here);

  // The latest position before here at which a forward
  // run stopped at one of the break points; the target is left at an
  // unspecified position.
  std::optional<std::uint64_t> LastStop();
  // Sets every count to what it was at the position (at or before here)
  // and leaves the target there; false, with the counts
  // as they were, when the record does not reach it.
  bool BackTo(std::uint64_t position);

 private:
  // A position with the address the PC had there: a walk that reaches it
  // need not go further back.
  struct Floor {
    std::uint64_t position;
    std::uint16_t address;
  };
  struct Walk {
    TCountedBreakPoint point;
    std::vector<std::uint64_t> hits;  // newest first
    std::uint64_t knownFrom;          // every hit at or after it is in hits
    std::optional<std::uint64_t> stop;
  };

  // Walks on back to the floor (none: the oldest point), or with toStop
  // until a hit that stops; ends early where every older count is 0.
  void WalkBack(Walk& walk, std::optional<Floor> floor, bool toStop);
  // Adds the hits before knownFrom in the newest segment of the record that
  // has one or reaches the floor; false when none was left to add.
  bool AddOlderHits(Walk& walk, std::optional<Floor> floor);
  bool OlderCountsAreZero(const Walk& walk, bool toStop) const;
  std::optional<std::uint64_t> StopAmong(const Walk& walk, std::size_t from) const;
  std::uint32_t CountAt(const Walk& walk, std::uint64_t position) const;
  static std::uint32_t CountOfHit(const Walk& walk, std::size_t index);

  TTarget& target_;
  RunHistory& history_;
  std::uint64_t here_;
  std::vector<Walk> walks_;
};

}  // namespace core
