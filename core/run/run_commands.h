#pragma once
// The engine sequences behind the debugger's run commands, the same over the
// simulator and the ICD. Where a command must know whether some listing
// window shows the new start line (Step, Animate) or must refresh the screen
// between passes (RunRefresh), the caller says how through a function, so
// these sequences need no screen.
#include <cstdint>
#include <functional>
#include <string>

class TTarget;

namespace core {

// What Run and Step answer.
inline constexpr std::uint8_t kRunAtStop = 0;
inline constexpr std::uint8_t kRunAtBreak = 1;
inline constexpr std::uint8_t kRunByEsc = 2;

// A break point this close to the stop point (the signed 16-bit difference
// between -2 and 2) would catch the run at the cursor's own instruction or
// its neighbours, so Run till cursor drops it.
bool BreakPointTooClose(std::uint16_t breakAddr, std::uint16_t stopAddr);

// Run till cursor: start, break and stop points from their texts, then Run.
std::uint8_t RunTillCursor(TTarget& target);
// Run non-Stop: from a reset CPU, with the points of the last run.
std::uint8_t RunNonStop(TTarget& target);

// True when some listing window shows the line of StartText.
using StartShown = std::function<bool()>;

// Step: one step from StartText, then more until shown() or Esc. Returns
// the last Step's answer.
std::uint8_t StepUntilShown(TTarget& target, const StartShown& shown);
// The same without taking the PC from StartText first: the target goes on
// from where the last step left it.
std::uint8_t StepOnUntilShown(TTarget& target, const StartShown& shown);

// RunRefresh: runs to the stop point again and again, calling refresh after
// every arrival there (a run that ended elsewhere is not refreshed), until
// Run answers Esc. The break point is removed first.
void RunRefresh(TTarget& target, const std::function<void()>& refresh);

struct TAnimateSteps {
  // True when the animating view holds the line of StartText (and has
  // moved its cursor there).
  StartShown shownHere;
  // After every step of the series, once shownHere has been asked, with the
  // address text of the instruction just executed.
  std::function<void(const std::string& executed)> afterStep;
  // True when some listing window shows the line of StartText.
  StartShown shownAnywhere;
  // Before every step of the series and before stepping on: the screen
  // shows the last step (or the start) during the pauses that follow.
  std::function<void()> beforeStep;
};
// One series of Animate: steps while the animating view holds the new start
// line, then steps on until some window shows it. True unless Esc ended it.
bool AnimateSeries(TTarget& target, const TAnimateSteps& steps);

}  // namespace core
