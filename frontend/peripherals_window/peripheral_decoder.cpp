#include "frontend/peripherals_window/peripheral_decoder.h"

#include <string>

#include "frontend/peripherals_window/interrupt_lines.h"
#include "frontend/peripherals_window/peripheral_line_builder.h"
#include "frontend/peripherals_window/serial_lines.h"
#include "frontend/peripherals_window/timer_lines.h"
#include "mcs51/hex_text.h"
#include "mcs51/peripheral_sfrs.h"

namespace frontend {

namespace bits = mcs51::bits;

namespace {

std::string MegahertzText(std::uint32_t hz) {
  std::string text = Printed("%.4f", hz / 1e6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + " MHz";
}

std::string PowerText(std::uint8_t pcon) {
  if ((pcon & bits::kPd) != 0) return "power-down";
  if ((pcon & bits::kIdl) != 0) return "idle";
  return "running";
}

TPeripheralLine ChipLine(const TPeripheralRegisters& r,
                         const std::optional<TPeripheralClock>& clock) {
  TLineBuilder line;
  if (clock) {
    line.Label("8052 at ")
        .Value(MegahertzText(clock->xtalHz))
        .Label(", serial line ")
        .Value(std::to_string(clock->baud) + " baud");
  } else {
    line.Label("Peripherals not simulated: no crystal, rates -");
  }
  return line.Label("   PCON=")
      .Value(mcs51::HexByteText(r.pcon))
      .Label(" ")
      .Value(PowerText(r.pcon))
      .Line();
}

}  // namespace

std::vector<TPeripheralLine> DecodePeripherals(const TPeripheralRegisters& registers,
                                               const std::optional<TPeripheralClock>& clock) {
  std::vector<TPeripheralLine> lines;
  lines.push_back(ChipLine(registers, clock));
  AddTimerLines(registers, clock, lines);
  lines.emplace_back();
  AddSerialLines(registers, clock, lines);
  lines.emplace_back();
  AddInterruptLines(registers, lines);
  return lines;
}

}  // namespace frontend
