#pragma once
// TRunPlanner: the debugger's runs planned on the engine's run requests,
// the same for every client (the TUI, the debug adapter) and over both
// engines. Each run starts at the target's PC, honours the session's break
// points (a break point whose condition does not hold, or whose hit has not
// come, is run through) and ends in one stop event, which OnStop hears once.
//
// An engine that follows the program instruction by instruction (the
// simulator) gets one request with every address that may end the run; on
// the in-circuit debugger, which compares only two addresses at full speed,
// a step by C line runs each stretch of straight-on code and each call it
// runs over with the ICD's stop point and Go, and single-steps only the
// jumps, branches and returns, whose next address cannot be known ahead.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/breakpoints/break_point_set.h"
#include "core/program/call_instructions.h"
#include "core/program/line_index.h"
#include "core/run/c_line_end.h"
#include "target/run_request.h"
#include "target/stop_event.h"

class TTarget;

namespace core {

class TRunPlanner {
 public:
  // lines: the program's C lines (empty for an assembler program).
  TRunPlanner(TTarget& target, const TLineIndex& lines, TBreakPointSet& breakPoints);

  // Told of the stop event that ends each run.
  std::function<void(const StopEvent&)> OnStop;

  // One instruction, break points not looked at.
  StopEvent StepInstruction();
  // Over a call to the instruction after it, any other instruction as one.
  StopEvent StepOverInstruction();
  // Until a different C line starts (c_line_end.h): into called functions
  // that have C lines, or, with over, only at this call depth or above.
  // From the reset address: to main.
  StopEvent StepCLine(bool over);
  // To the caller: its next C line, or in assembler the instruction after
  // the call. None when the call stack cannot tell the caller.
  std::optional<StopEvent> StepOut();
  StopEvent RunTo(std::uint16_t address);
  // None when the program model places no main.
  std::optional<StopEvent> RunToMain();
  StopEvent Continue();

 private:
  StopEvent Finish(const StopEvent& stop);
  StopEvent Run(RunRequest request);
  StopEvent CLineByOneRequest(const TCLineStart& start, bool over);
  StopEvent CLineByInstructions(const TCLineStart& start, bool over);
  StopEvent InstructionOrCall(bool over);
  StopEvent RunOver(const TCallInstruction& call);
  TCLineStart StartHere();

  TTarget& target_;
  const TLineIndex& lines_;
  TBreakPointSet& breakPoints_;
};

}  // namespace core
