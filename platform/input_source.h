#pragma once
// Keyboard and mouse, as one queue of events.
#include <optional>

#include "platform/input_event.h"

namespace platform {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // True when an event is waiting. Cheap enough to call between simulated
  // instructions on a time budget; never blocks.
  virtual bool EventWaiting() = 0;
  // The next event; waits at most timeoutMs (0: do not wait, -1: forever).
  virtual std::optional<InputEvent> Read(int timeoutMs) = 0;
  // Which of Shift, Ctrl and Alt are held now (ShiftBits), as far as the
  // device can tell; a latched modifier counts as held.
  virtual std::uint8_t ShiftState() = 0;
};

}  // namespace platform
