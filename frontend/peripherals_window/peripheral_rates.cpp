#include "frontend/peripherals_window/peripheral_rates.h"

namespace frontend {

mcs51::TimerSfrs TimerSfrsOf(const TPeripheralRegisters& r) {
  return mcs51::TimerSfrs{.tcon = r.tcon, .tmod = r.tmod, .th0 = r.th0, .th1 = r.th1,
                          .t2con = r.t2con, .rcap2l = r.rcap2l, .rcap2h = r.rcap2h,
                          .scon = r.scon, .pcon = r.pcon, .p3 = r.p3};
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
