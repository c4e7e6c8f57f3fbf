#include "frontend/run_keyboard/run_watch.h"

#include "platform/clock.h"
#include "platform/input_source.h"
#include "platform/key_codes.h"

namespace frontend {

TRunWatch::TRunWatch(platform::InputSource& input, platform::Clock& clock)
    : input_(input), clock_(clock) {}

// Events after an Esc stay waiting: the engine asks once more as the run
// ends, and that look takes them.
bool TRunWatch::operator()() {
  while (input_.EventWaiting()) {
    const auto event = input_.Read(0);
    if (!event) break;  // waiting bytes that make no event yet
    if (event->kind != platform::EventKind::Key) continue;
    if (event->keyCode == platform::keys::kEsc) return true;
    if (takeKey) takeKey(*event);
  }
  FollowTerminal();
  ShowWhenDue();
  return false;
}

void TRunWatch::FollowTerminal() {
  if (followTerminal) followTerminal();
}

void TRunWatch::ShowWhenDue() {
  if (!showProgress) return;
  const std::uint64_t now = clock_.Milliseconds();
  if (now - lastShowMs_ < kShowIntervalMs) return;
  lastShowMs_ = now;
  showProgress();
}

}  // namespace frontend
