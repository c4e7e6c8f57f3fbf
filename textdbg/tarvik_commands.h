#pragma once
// The commands of the key table: help screens, start and break points, the
// runs (to the cursor, one statement, auto-break), the display type, paging
// through the listing, the CPU reset and the break time; the variable,
// watch and memory commands are handed on.
#include "textdbg/debugger_context.h"
#include "textdbg/key_table.h"
#include "textdbg/memory_pages.h"
#include "textdbg/variable_zoom.h"
#include "textdbg/watch_rows.h"

namespace textdbg {

class DebuggerCommands {
 public:
  explicit DebuggerCommands(DebuggerContext& context);

  void Execute(KeyCommand command);

  VariableZoom& Zoom() { return zoom_; }
  MemoryPages& Pages() { return pages_; }
  // The listing, the current statement and the watches drawn again.
  void RedrawWindow();

 private:
  void Help(HelpScreen screen);
  void SetStart();
  void SetBreak();
  void GoTo();
  void Step();
  void AutoBreak();
  void PageUp();
  void PageDown();
  void Top();
  void Bottom();
  void ResetCpu();
  void BreakOff();
  void FindBreak();
  void FindStart();
  void BreakTime();
  // The run ended neither at a mark nor at the cursor: back to power-on.
  void RunAborted();
  void MoveBreakTo(const TStatement& statement);
  void SelectFirstOccurrence();
  void ShowPageFrom(int topLine);
  void WaitToSeeLabel();
  bool PauseUnlessEscape(int milliseconds);

  DebuggerContext& context_;
  VariableZoom zoom_;
  WatchRows watches_;
  MemoryPages pages_;
};

}  // namespace textdbg
