#pragma once
// What the Peripherals window decodes: the peripheral SFRs as the target
// holds them, the interrupt levels in progress, and the crystal and line
// rate when the peripherals are simulated.
#include <cstdint>
#include <optional>

class TTarget;

namespace frontend {

struct TPeripheralRegisters {
  std::uint8_t tcon = 0, tmod = 0, tl0 = 0, th0 = 0, tl1 = 0, th1 = 0;
  std::uint8_t t2con = 0, rcap2l = 0, rcap2h = 0, tl2 = 0, th2 = 0;
  std::uint8_t scon = 0, sbuf = 0, ie = 0, ip = 0, pcon = 0;
  std::uint8_t p3 = 0;  // the pins' levels, as GATE sees INT0 and INT1
  // kLowInterruptInProgress and kHighInterruptInProgress; only the
  // simulated peripherals know them.
  std::optional<std::uint8_t> inProgress;
};

struct TPeripheralClock {
  std::uint32_t xtalHz = 0;
  std::uint32_t baud = 0;  // the host line's rate
};

TPeripheralRegisters ReadPeripheralRegisters(TTarget& target);
// Null without simulated peripherals: the target has no crystal then.
std::optional<TPeripheralClock> ReadPeripheralClock(TTarget& target);

}  // namespace frontend
