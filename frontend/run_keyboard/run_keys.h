#pragma once
// TRunKeys: the keyboard as the engine sees it. The console's events pass
// through unchanged, except that each one is offered to divert first when
// it is set; an event divert takes never reaches the engine. A Step reads
// the key pressed in its pause here, so the keys of the chip's serial line
// are not lost to the steps of Animate.
#include <functional>

#include "platform/input_source.h"

namespace frontend {

class TRunKeys final : public platform::InputSource {
 public:
  explicit TRunKeys(platform::InputSource& input) : input_(input) {}

  bool EventWaiting() override { return input_.EventWaiting(); }
  // The next event divert does not take; none when it took all that waited.
  std::optional<platform::InputEvent> Read(int timeoutMs) override;
  std::uint8_t ShiftState() override { return input_.ShiftState(); }

  // True when it took the event.
  std::function<bool(const platform::InputEvent& event)> divert;

 private:
  platform::InputSource& input_;
};

}  // namespace frontend
