/*
 * Drives the target through its set-up calls and then through repeated Run or Step calls, whose
 * answers decide whether to go on. The points must be taken before the run starts, and Esc ends
 * each loop.
 */
#include "core/run/run_commands.h"

#include <string>

#include "target/target.h"

namespace core {

bool BreakPointTooClose(std::uint16_t breakAddr, std::uint16_t stopAddr) {
  // The wrap to 16 bits keeps neighbours across the address end close: 0001h and FFFFh differ by
  // 2.
  const auto difference = static_cast<std::int16_t>(static_cast<std::uint16_t>(breakAddr - stopAddr));
  return difference >= -2 && difference <= 2;
}

std::uint8_t RunTillCursor(TTarget& target) {
  target.SetPC();
  target.SetBreakPoint();
  target.SetStopPoint();
  target.MarkTraceSeen();
  // Both points must be set by now, since their addresses are compared.
  if (BreakPointTooClose(target.BreakAddr, target.StopAddr)) target.ClearBreakPoint();
  return target.Run();
}

std::uint8_t RunNonStop(TTarget& target) {
  target.ResetCpu();
  target.MarkTraceSeen();
  return target.Run();
}

std::uint8_t StepOnUntilShown(TTarget& target, const StartShown& shown) {
  // One step is made before shown is asked, even if the start line is already visible.
  std::uint8_t result = target.Step();
  while (result != kRunByEsc && !shown()) result = target.Step();
  return result;
}

std::uint8_t StepUntilShown(TTarget& target, const StartShown& shown) {
  target.SetPC();
  target.MarkTraceSeen();
  return StepOnUntilShown(target, shown);
}

void RunRefresh(TTarget& target, const std::function<void()>& refresh) {
  target.SetPC();
  target.ClearBreakPoint();
  target.SetStopPoint();
  target.MarkTraceSeen();
  for (std::uint8_t result = target.Run(); result != kRunByEsc; result = target.Run())
    if (result == kRunAtStop) refresh();
}

bool AnimateSeries(TTarget& target, const TAnimateSteps& steps) {
  target.SetPC();
  target.MarkTraceSeen();
  for (;;) {
    steps.beforeStep();
    // Copied before Step, because afterStep needs the address from before the move.
    const std::string executed = StartText;
    const std::uint8_t result = target.Step();
    // After Esc, shownHere is not asked, but afterStep still runs.
    const bool here = result != kRunByEsc && steps.shownHere();
    steps.afterStep(executed);
    if (result == kRunByEsc) return false;
    if (!here) break;
  }
  if (steps.shownAnywhere()) return true;
  steps.beforeStep();
  return StepOnUntilShown(target, steps.shownAnywhere) != kRunByEsc;
}

}  // namespace core
