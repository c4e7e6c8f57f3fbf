#pragma once
// The Peripherals window's lines, decoded from the SFRs: the chip's clock
// and power state, the three timers, the serial port with its bit rate
// against the host line's, and the six interrupt sources. Without a clock
// (the peripherals are not simulated) the first line says so and rates
// show as "-".
#include <optional>
#include <vector>

#include "frontend/peripherals_window/peripheral_lines.h"
#include "frontend/peripherals_window/peripheral_registers.h"

namespace frontend {

std::vector<TPeripheralLine> DecodePeripherals(const TPeripheralRegisters& registers,
                                               const std::optional<TPeripheralClock>& clock);

}  // namespace frontend
