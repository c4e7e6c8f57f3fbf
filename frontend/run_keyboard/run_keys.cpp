#include "frontend/run_keyboard/run_keys.h"

namespace frontend {

std::optional<platform::InputEvent> TRunKeys::Read(int timeoutMs) {
  for (;;) {
    std::optional<platform::InputEvent> event = input_.Read(timeoutMs);
    if (!event || !divert || !divert(*event)) return event;
    if (!input_.EventWaiting()) return std::nullopt;
    timeoutMs = 0;
  }
}

}  // namespace frontend
