#include "frontend/peripherals_window/peripheral_rates.h"

#include "mcs51/peripheral_sfrs.h"

namespace frontend {

namespace bits = mcs51::bits;

namespace {

constexpr double kOscillatorPerCycle = 12.0;
// The baud-rate generator counts every second oscillator period.
constexpr double kOscillatorPerBaudCount = 2.0;

std::uint8_t TimerNibble(const TPeripheralRegisters& r, TTimerPart part) {
  return part == TTimerPart::Timer1 ? static_cast<std::uint8_t>(r.tmod >> 4) : r.tmod & 0x0F;
}

// Counts from 0 (or from the reload value) to the overflow.
double CountsPerOverflow(const TPeripheralRegisters& r, TTimerPart part) {
  if (part == TTimerPart::Timer0High) return 256;
  if (part == TTimerPart::Timer2) {
    const bool reloads = (r.t2con & (bits::kRclk | bits::kTclk | bits::kCpRl2)) != bits::kCpRl2;
    return reloads ? 65536 - (r.rcap2h << 8 | r.rcap2l) : 65536;
  }
  const std::uint8_t reload = part == TTimerPart::Timer0 ? r.th0 : r.th1;
  switch (TimerNibble(r, part) & bits::kModeMask) {
    case 0:
      return 8192;
    case 1:
      return 65536;
    case 2:
      return 256 - reload;
    default:
      return 256;  // TL0 of the split timer 0
  }
}

bool CountsPins(const TPeripheralRegisters& r, TTimerPart part) {
  if (part == TTimerPart::Timer0High) return false;
  if (part == TTimerPart::Timer2) return (r.t2con & bits::kCt2) != 0;
  return (TimerNibble(r, part) & bits::kCounter) != 0;
}

bool GateOpen(std::uint8_t nibble, bool pinHigh) { return (nibble & bits::kGate) == 0 || pinHigh; }

}  // namespace

bool TimerRuns(const TPeripheralRegisters& r, TTimerPart part) {
  const bool timer0Split = (r.tmod & bits::kModeMask) == 3;
  const bool tr1 = (r.tcon & bits::kTr1) != 0;
  switch (part) {
    case TTimerPart::Timer0:
      return (r.tcon & bits::kTr0) != 0 && GateOpen(TimerNibble(r, part), (r.p3 & bits::kInt0) != 0);
    case TTimerPart::Timer0High: return tr1;
    case TTimerPart::Timer1: {
      const std::uint8_t nibble = TimerNibble(r, part);
      if ((nibble & bits::kModeMask) == 3) return false;
      return (tr1 || timer0Split) && GateOpen(nibble, (r.p3 & bits::kInt1) != 0);
    }
    case TTimerPart::Timer2: return (r.t2con & bits::kTr2) != 0;
  }
  return false;
}

bool CountsFreeRunning(const TPeripheralRegisters& r, TTimerPart part) {
  if (part == TTimerPart::Timer2) return (r.t2con & (bits::kRclk | bits::kTclk | bits::kCpRl2)) == bits::kCpRl2;
  if (part == TTimerPart::Timer0High) return true;
  return (TimerNibble(r, part) & bits::kModeMask) != 2;
}

bool ClockedByTimer2(const TPeripheralRegisters& r, TSerialDirection direction) {
  const std::uint8_t bit = direction == TSerialDirection::Transmit ? bits::kTclk : bits::kRclk;
  return (r.t2con & bit) != 0;
}

std::optional<double> OverflowHz(const TPeripheralRegisters& r, TTimerPart part,
                                 std::uint32_t xtalHz) {
  if (CountsPins(r, part)) return std::nullopt;
  if (part == TTimerPart::Timer1 && (TimerNibble(r, part) & bits::kModeMask) == 3)
    return std::nullopt;
  const bool baudGenerator =
      part == TTimerPart::Timer2 && (r.t2con & (bits::kRclk | bits::kTclk)) != 0;
  const double countHz = xtalHz / (baudGenerator ? kOscillatorPerBaudCount : kOscillatorPerCycle);
  return countHz / CountsPerOverflow(r, part);
}

// Modes 1 and 3 divide the clock timer's overflows by 16 (timer 2), or by
// 32 halved by SMOD (timer 1); modes 0 and 2 run off the oscillator.
std::optional<double> SerialBitRate(const TPeripheralRegisters& r, TSerialDirection direction,
                                    std::uint32_t xtalHz) {
  const bool smod = (r.pcon & bits::kSmod) != 0;
  switch (r.scon >> 6) {
    case 0:
      return xtalHz / kOscillatorPerCycle;
    case 2:
      return xtalHz / (smod ? 32.0 : 64.0);
    default:
      break;
  }
  if (ClockedByTimer2(r, direction)) {
    const std::optional<double> overflows = OverflowHz(r, TTimerPart::Timer2, xtalHz);
    if (!overflows) return std::nullopt;
    return *overflows / 16;
  }
  const std::optional<double> overflows = OverflowHz(r, TTimerPart::Timer1, xtalHz);
  if (!overflows) return std::nullopt;
  return *overflows / (smod ? 16 : 32);
}

}  // namespace frontend
