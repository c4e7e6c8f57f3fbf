#pragma once
// The serial port's lines in the Peripherals window: mode and flags, then
// the bit rate with its clock and how it compares with the host line's
// (one line each way when timer 1 and timer 2 clock the two directions).
#include <optional>
#include <vector>

#include "frontend/peripherals_window/peripheral_lines.h"
#include "frontend/peripherals_window/peripheral_registers.h"

namespace frontend {

void AddSerialLines(const TPeripheralRegisters& r, const std::optional<TPeripheralClock>& clock,
                    std::vector<TPeripheralLine>& lines);

}  // namespace frontend
