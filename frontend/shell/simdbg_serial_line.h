#pragma once
// simdbg's serial line on a pseudo-terminal (--uart pty). What the chip
// transmits while no one reads the other side is lost once the
// pseudo-terminal's buffer is full, as on a cable no one listens to: a run,
// a step and the screen never wait for a listener.
#include <memory>

#include "platform/serial/host_line.h"

namespace frontend {

// Throws std::system_error when no pseudo-terminal is left.
std::shared_ptr<platform::PtyHostLine> OpenSimdbgSerialLine();

}  // namespace frontend
