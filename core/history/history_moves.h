#pragma once
// THistoryMoves: the debugger's moves back through the record of a run
// (target/run_history.h), the same for every client. Each ends where the
// target then stands, as a stop event; none when the record does not reach
// back so far. A step or run forward afterwards goes on from there, and the
// record after that point is dropped. Every move sets the break points'
// hit counts to what they were at the point reached (past_hits.h), so a
// run forward from there counts as the original run did.
//   StepBack      one instruction back
//   StepBackLine  to the last start of a C line (the program's line starts)
//                 before where the target stands; by one instruction in a
//                 program without C lines, where each listing line is one
//   StepOutBack   to the call of the current function: before the ACALL or
//                 LCALL, or for an interrupt, before the instruction it came
//                 after
//   RunBack       to the last hit of a break point that stopped a forward
//                 run there: an arrival at its address with its condition
//                 holding and its count then one it stops at (a log point
//                 never stops), or to the oldest point of the record
#include <optional>

#include "core/breakpoints/counted_break_point.h"
#include "core/program/line_index.h"
#include "target/run_history.h"
#include "target/stop_event.h"

class TTarget;

namespace core {

class THistoryMoves {
 public:
  THistoryMoves(TTarget& target, RunHistory& history, const TLineIndex& lines, TCountedBreakPoints& breakPoints);

  std::optional<StopEvent> StepBack();
  std::optional<StopEvent> StepBackLine();
  std::optional<StopEvent> StepOutBack();
  StopEvent RunBack();
  // Whether the target stands before the newest point of the record.
  bool InPast() const { return history_.Position() < history_.Newest(); }

 private:
  // From here to the position, with the hit counts there.
  std::optional<StopEvent> BackTo(std::uint64_t here, std::optional<std::uint64_t> position);

  TTarget& target_;
  RunHistory& history_;
  const TLineIndex& lines_;
  TCountedBreakPoints& breakPoints_;
};

}  // namespace core
