/*
 * Each move picks a position in the record, then goes there through TPastHits::BackTo, which sets
 * the hit counts along with the target. Searching replays the record and moves the target, so the
 * starting position is read beforehand and handed on as here. When a step's search finds nothing,
 * the target is put back there.
 */
#include "core/history/history_moves.h"

#include "core/history/past_hits.h"
#include "target/target.h"

namespace core {

THistoryMoves::THistoryMoves(TTarget& target, RunHistory& history, const TLineIndex& lines,
                             TCountedBreakPoints& breakPoints)
    : target_(target), history_(history), lines_(lines), breakPoints_(breakPoints) {}

std::optional<StopEvent> THistoryMoves::BackTo(std::uint64_t here, std::optional<std::uint64_t> position) {
  TPastHits past(target_, history_, breakPoints_.Counted(), here);
  if (!position || !past.BackTo(*position)) {
    history_.GoTo(here);
    return std::nullopt;
  }
  return StopEvent{.reason = StopReason::kStepDone, .pc = target_.PC};
}

std::optional<StopEvent> THistoryMoves::StepBack() {
  const std::uint64_t here = history_.Position();
  // Also keeps here - 1 from wrapping at position 0.
  if (here <= history_.Oldest()) return std::nullopt;
  return BackTo(here, here - 1);
}

std::optional<StopEvent> THistoryMoves::StepBackLine() {
  if (lines_.LineStarts().Empty()) return StepBack();
  const std::uint64_t here = history_.Position();
  return BackTo(here, history_.LastArrival(lines_.LineStarts(), here, nullptr));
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
    // The subtraction is done in int; the cast wraps it to 8 bits like SP itself: 09H gives 07H,
    // 01H gives FFH.
    const auto beforeCall = [&frame](std::uint8_t sp) { return sp == static_cast<std::uint8_t>(frame.sp - 2); };
    return BackTo(here, history_.LastArrival(AddressSet{frame.callSite}, here, beforeCall));
  }
  const auto entered = [&frame](std::uint8_t sp) { return sp == frame.sp; };
  const std::optional<std::uint64_t> entry = history_.LastArrival(AddressSet{frame.target}, here, entered);
  // An entry at the oldest point has no instruction before it; BackTo without a position undoes
  // the search's move.
  if (!entry || *entry <= history_.Oldest()) return BackTo(here, std::nullopt);
  return BackTo(here, *entry - 1);
}

StopEvent THistoryMoves::RunBack() {
  TPastHits past(target_, history_, breakPoints_.Counted(), history_.Position());
  if (const std::optional<std::uint64_t> stop = past.LastStop(); stop && past.BackTo(*stop))
    return StopEvent{.reason = StopReason::kBreakPoint, .pc = target_.PC};
  // LastStop may leave the target anywhere, so the oldest point is gone to explicitly, with its
  // counts.
  past.BackTo(history_.Oldest());
  return StopEvent{.reason = StopReason::kStepLimit, .pc = target_.PC};
}

}  // namespace core
