#pragma once
// The Peripherals scope of the simulated 8052: the crystal and line rate it
// runs with, its timers (mode, running, count), the serial port (mode,
// receiver, flags), the interrupts (enabled, in progress) and the levels on
// the port pins, all read from the SFRs and the simulator. Read-only: the
// SFRs scope changes them.
#include <memory>

#include "dap/session/variable_scope.h"

namespace dap {

std::unique_ptr<VariableScope> MakePeripheralsScope();

}  // namespace dap
