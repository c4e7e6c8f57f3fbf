#pragma once
// The timer lines of the Peripherals window: a header, then timers 0 (two
// lines when split in mode 3), 1 and 2 with mode, clock, run state, count,
// reload or capture value and overflows a second at the crystal.
#include <optional>
#include <vector>

#include "frontend/peripherals_window/peripheral_lines.h"
#include "frontend/peripherals_window/peripheral_registers.h"

namespace frontend {

void AddTimerLines(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
                   std::vector<TPeripheralLine>& lines);

}  // namespace frontend
