#pragma once
// THistoryCommands: the Debug menu's moves back in the record of the run
// (simdbg --history), the core's moves (core/history/history_moves.h) with
// the granularity of the active window:
//   Step back      in a C source window to the last start of one of the
//                  program's C lines, in another listing window to the last
//                  of its own lines, in any other window one instruction
//   Run back       to the last arrival at the break point (BreakText), or
//                  to the start of the record
//   Step out back  to the call of the current function
// Every window then shows the target as it stands at that point, as after a
// step: the active listing window's cursor goes to the start line (another
// listing window that shows it takes it when that one cannot), the SDCC
// listing and C source follow, and every data window reads the target
// again; from a window of another kind the active window stays. A move
// that finds nothing to go back to beeps; the first one to reach the start
// of a record whose oldest part was dropped says so in a box.
#include <cstddef>
#include <optional>

#include "core/history/cut_notice.h"
#include "target/run_history.h"
#include "target/stop_event.h"
#include "ui/commands.h"

namespace ui {
class TView;
}

namespace frontend {

class THistoryCommands {
 public:
  THistoryCommands(RunHistory& history, std::size_t memoryBound) : history_(history), cutNotice_(memoryBound) {}

  static bool IsMoveBack(ui::TCommand command);
  // One of the moves, chosen by command, from the window active; the stop
  // it reached, none when it found nothing to go back to.
  std::optional<StopEvent> Move(ui::TCommand command, ui::TView* active);
  // Shows the stop as every window sees it, and tells of a cut record.
  void Show(const std::optional<StopEvent>& stop, ui::TView* active);

  bool InPast() const { return history_.Position() < history_.Newest(); }
  RunHistory& History() { return history_; }

 private:
  // True when it told.
  bool TellOfCut();

  RunHistory& history_;
  core::THistoryCutNotice cutNotice_;
};

}  // namespace frontend
