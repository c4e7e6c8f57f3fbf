#include "frontend/peripherals_window/peripheral_rates.h"

#include "mcs51/peripheral_sfrs.h"

namespace frontend {

namespace bits = mcs51::bits;

mcs51::TimerSfrs TimerSfrsOf(const TPeripheralRegisters& r) {
  return mcs51::TimerSfrs{.tcon = r.tcon, .tmod = r.tmod, .th0 = r.th0, .th1 = r.th1,
                          .t2con = r.t2con, .rcap2l = r.rcap2l, .rcap2h = r.rcap2h,
                          .scon = r.scon, .pcon = r.pcon, .p3 = r.p3};
}

bool TimerRuns(const TPeripheralRegisters& r, TTimerPart part) {
  const mcs51::TimersOn on = mcs51::TimersSwitchedOn(TimerSfrsOf(r));
  switch (part) {
    case TTimerPart::Timer0: return on.timer0;
    case TTimerPart::Timer0High: return on.timer0High;
    case TTimerPart::Timer1: return on.timer1;
    case TTimerPart::Timer2: return on.timer2;
  }
  return false;
}

bool CountsFreeRunning(const TPeripheralRegisters& r, TTimerPart part) {
  if (part == TTimerPart::Timer2)
    return (r.t2con & (bits::kRclk | bits::kTclk | bits::kCpRl2)) == bits::kCpRl2;
  if (part == TTimerPart::Timer0High) return true;
  const std::uint8_t nibble =
      part == TTimerPart::Timer1 ? static_cast<std::uint8_t>(r.tmod >> 4) : r.tmod & 0x0F;
  return (nibble & bits::kModeMask) != 2;
}

bool ClockedByTimer2(const TPeripheralRegisters& r, TSerialDirection direction) {
  return mcs51::ClockedByTimer2(TimerSfrsOf(r), direction);
}

std::optional<double> OverflowHz(const TPeripheralRegisters& r, TTimerPart part,
                                 std::uint32_t xtalHz) {
  return mcs51::OverflowHz(TimerSfrsOf(r), part, xtalHz);
}

std::optional<double> SerialBitRate(const TPeripheralRegisters& r, TSerialDirection direction,
                                    std::uint32_t xtalHz) {
  return mcs51::SerialBitRate(TimerSfrsOf(r), direction, xtalHz);
}

}  // namespace frontend
