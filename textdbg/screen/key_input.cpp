/*
 * Feeds the program's loops with input events: WaitKey repeats Poll and idles between tries, and
 * both Poll and Pause check for termination signals.
 */
#include "textdbg/screen/key_input.h"

#include <algorithm>

#include "textdbg/termination_signals.h"

namespace textdbg {

KeyInput::KeyInput(platform::InputSource& input, platform::Clock& clock,
                   std::function<void()> beforeWait)
    : input_(input), clock_(clock), beforeWait_(std::move(beforeWait)) {}

std::optional<platform::InputEvent> KeyInput::Poll() {
  EndOnTerminationSignal();
  // An event put back comes before new input and is handed out once.
  if (pending_) {
    const platform::InputEvent event = *pending_;
    pending_.reset();
    return event;
  }
  if (!input_.EventWaiting()) return std::nullopt;
  return input_.Read(0);
}

platform::InputEvent KeyInput::WaitKey() {
  for (;;) {
    if (const auto event = Poll()) {
      if (event->kind == platform::EventKind::Key) return *event;
      // Dropped events cost no idle slice, so a burst of mouse moves drains quickly.
      continue;
    }
    Idle();
  }
}

void KeyInput::Pause(int milliseconds) {
  constexpr int kSliceMs = 50;
  if (beforeWait_) beforeWait_();
  while (milliseconds > 0) {
    EndOnTerminationSignal();
    // 120 ms runs as 50, 50 and 20.
    const int slice = std::min(milliseconds, kSliceMs);
    clock_.Pause(slice);
    milliseconds -= slice;
  }
}

}  // namespace textdbg
