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

StopEvent THistoryMoves::RunBack() {
  AddressSet addresses;
  for (const TBreakPoint& point : breakPoints_.All()) addresses.Add(point.Address);
  const std::uint64_t here = history_.Position();
  if (const auto hit = BackTo(history_.LastArrival(addresses, here, nullptr), StopReason::kBreakPoint)) return *hit;
  history_.GoTo(history_.Oldest());
  return StopEvent{.reason = StopReason::kStepLimit, .pc = target_.PC};
}

}  // namespace core
