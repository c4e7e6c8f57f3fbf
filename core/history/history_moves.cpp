#include "core/history/history_moves.h"

#include "target/target.h"

namespace core {

THistoryMoves::THistoryMoves(TTarget& target, RunHistory& history, const TLineIndex& lines,
                             const TBreakPointSet& breakPoints)
    : target_(target), history_(history), lines_(lines), breakPoints_(breakPoints) {}

std::optional<StopEvent> THistoryMoves::BackTo(std::optional<std::uint64_t> position, StopReason reason) {
  const std::uint64_t here = history_.Position();
  if (!position || !history_.GoTo(*position)) {
    history_.GoTo(here);
    return std::nullopt;
  }
  return StopEvent{.reason = reason, .pc = target_.PC};
}

std::optional<StopEvent> THistoryMoves::StepBack() {
  const std::uint64_t here = history_.Position();
  if (here <= history_.Oldest()) return std::nullopt;
  return BackTo(here - 1, StopReason::kStepDone);
}

std::optional<StopEvent> THistoryMoves::StepBackLine() {
  if (lines_.LineStarts().Empty()) return StepBack();
  return BackTo(history_.LastArrival(lines_.LineStarts(), history_.Position(), nullptr), StopReason::kStepDone);
}

// The frame's SP is the one after its return address was pushed: before
// the call, SP stood two lower. An interrupt's entry is found at its vector
// with the frame's SP; the instruction before it is the one it came after.
std::optional<StopEvent> THistoryMoves::StepOutBack() {
  const auto frames = target_.CallStack();
  if (!frames || frames->empty()) return std::nullopt;
  const CallFrame frame = frames->back();
  const std::uint64_t here = history_.Position();
  if (!frame.interrupt) {
    const auto beforeCall = [&frame](std::uint8_t sp) { return sp == static_cast<std::uint8_t>(frame.sp - 2); };
    return BackTo(history_.LastArrival(AddressSet{frame.callSite}, here, beforeCall), StopReason::kStepDone);
  }
  const auto entered = [&frame](std::uint8_t sp) { return sp == frame.sp; };
  const std::optional<std::uint64_t> entry = history_.LastArrival(AddressSet{frame.target}, here, entered);
  if (!entry || *entry <= history_.Oldest()) return BackTo(std::nullopt, StopReason::kStepDone);
  return BackTo(*entry - 1, StopReason::kStepDone);
}

// The break points without a condition are looked for together; each one
// with a condition alone, the condition tested on the target as it stood
// at every arrival (its PC the break point's address).
std::optional<std::uint64_t> THistoryMoves::LastHit(std::uint64_t before) {
  AddressSet plain;
  for (const TBreakPoint& point : breakPoints_.All())
    if (!point.Condition) plain.Add(point.Address);
  std::optional<std::uint64_t> last = plain.Empty() ? std::nullopt : history_.LastArrival(plain, before, nullptr);
  for (const TBreakPoint& point : breakPoints_.All()) {
    if (!point.Condition) continue;
    const auto holds = [this, &point](std::uint8_t) {
      target_.PC = point.Address;
      return point.Condition->Holds(target_);
    };
    const std::optional<std::uint64_t> hit = history_.LastArrival(AddressSet{point.Address}, before, holds);
    if (hit && (!last || *hit > *last)) last = hit;
  }
  return last;
}

StopEvent THistoryMoves::RunBack() {
  const std::uint64_t here = history_.Position();
  if (const auto hit = BackTo(LastHit(here), StopReason::kBreakPoint)) return *hit;
  history_.GoTo(history_.Oldest());
  return StopEvent{.reason = StopReason::kStepLimit, .pc = target_.PC};
}

}  // namespace core
