#pragma once
// The interrupt lines of the Peripherals window: EA with the priority
// levels in progress, then the six sources in the order the chip polls
// them, each enabled or not, its pending flags, its level and, for INT0 and
// INT1, its trigger.
#include <vector>

#include "frontend/peripherals_window/peripheral_lines.h"
#include "frontend/peripherals_window/peripheral_registers.h"

namespace frontend {

void AddInterruptLines(const TPeripheralRegisters& r, std::vector<TPeripheralLine>& lines);

}  // namespace frontend
