#include "core/run/c_line_steps.h"

#include "core/program/call_instructions.h"
#include "core/run/run_planner.h"
#include "target/target.h"

namespace core {

namespace {

// Run's break point as the set a planned run honours.
TBreakPointSet BreakPointOf(const TTarget& target) {
  TBreakPointSet breakPoints(1);
  if (target.BreakAddr != 0) breakPoints.Set(target.BreakAddr);
  return breakPoints;
}

// Run's answer for how a run ended.
std::uint8_t RunResultOf(const StopEvent& stop) {
  if (stop.reason == StopReason::kStopPoint) return 0;
  return stop.reason == StopReason::kBreakPoint ? 1 : 2;
}

// PC from StartText, the break point from BreakText, as Run takes them.
void TakeTextPoints(TTarget& target) {
  target.SetPC();
  target.SetBreakPoint();
  target.MarkTraceSeen();
}

}  // namespace

std::uint8_t StepCLine(TTarget& target, const TLineIndex& lines, bool over) {
  TakeTextPoints(target);
  TBreakPointSet breakPoints = BreakPointOf(target);
  return RunResultOf(TRunPlanner(target, lines, breakPoints).StepCLine(over));
}

std::optional<std::uint8_t> StepOut(TTarget& target, const TLineIndex& lines) {
  TakeTextPoints(target);
  TBreakPointSet breakPoints = BreakPointOf(target);
  const std::optional<StopEvent> stop = TRunPlanner(target, lines, breakPoints).StepOut();
  if (!stop) return std::nullopt;
  return RunResultOf(*stop);
}

bool IsCallAt(TTarget& target, std::uint16_t address) { return CallAt(target, address).has_value(); }

std::uint8_t RunOverCall(TTarget& target) {
  TakeTextPoints(target);
  TBreakPointSet breakPoints = BreakPointOf(target);
  return RunResultOf(TRunPlanner(target, TLineIndex{}, breakPoints).StepOverInstruction());
}

}  // namespace core
