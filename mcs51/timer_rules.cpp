/*
 * Works out timer states, overflow rates and serial bit rates from one set of register bytes,
 * keeping no state between calls. OverflowHz divides the rate at which a timer counts by the
 * length of its count, and SerialBitRate divides that overflow rate again for the timer that
 * ClockedByTimer2 picks. An empty result from OverflowHz passes straight through SerialBitRate.
 */
#include "mcs51/timer_rules.h"

#include <cmath>

#include "mcs51/peripheral_sfrs.h"

namespace mcs51 {

namespace {

constexpr double kOscillatorPerCycle = 12.0;
// The baud-rate generator counts every second oscillator period.
constexpr double kOscillatorPerBaudCount = 2.0;
// A quarter of a bit over a ten-bit frame: 0.25 / 10 = 0.025.
constexpr double kRateTolerance = 0.025;

// Shifts timer 1's half of TMOD down, so that the same masks serve both timers.
std::uint8_t TimerNibble(const TimerSfrs& r, TimerPart part) {
  return part == TimerPart::Timer1 ? static_cast<std::uint8_t>(r.tmod >> 4) : r.tmod & 0x0F;
}

// Counts from 0 (or from the reload value) to the overflow.
double CountsPerOverflow(const TimerSfrs& r, TimerPart part) {
  if (part == TimerPart::Timer0High) return 256;
  if (part == TimerPart::Timer2) {
    // The capture bit stops the reload only while RCLK and TCLK are both clear. With a reload of
    // FFDCh the count is 65536 - 65500 = 36 long.
    const bool reloads = (r.t2con & (bits::kRclk | bits::kTclk | bits::kCpRl2)) != bits::kCpRl2;
    return reloads ? 65536 - (r.rcap2h << 8 | r.rcap2l) : 65536;
  }
  const std::uint8_t reload = part == TimerPart::Timer0 ? r.th0 : r.th1;
  switch (TimerNibble(r, part) & bits::kModeMask) {
    case 0:
      return 8192;
    case 1:
      return 65536;
    case 2:
      // A reload of FDh leaves 3 counts; even FFh leaves 1, so the divisor is never zero.
      return 256 - reload;
    default:
      return 256;  // TL0 of the split timer 0
  }
}

bool CountsPins(const TimerSfrs& r, TimerPart part) {
  // TH0 has no counter bit of its own, so timer 0's must not be consulted here.
  if (part == TimerPart::Timer0High) return false;
  if (part == TimerPart::Timer2) return (r.t2con & bits::kCt2) != 0;
  return (TimerNibble(r, part) & bits::kCounter) != 0;
}

}  // namespace

TimersOn TimersSwitchedOn(const TimerSfrs& r) {
  const std::uint8_t timer0 = r.tmod & 0x0F;
  const auto timer1 = static_cast<std::uint8_t>(r.tmod >> 4);
  const bool split = (timer0 & bits::kModeMask) == 3;
  // With GATE clear the pin is ignored; with it set, the timer runs only while the pin is high.
  const bool gate0 = (timer0 & bits::kGate) == 0 || (r.p3 & bits::kInt0) != 0;
  const bool gate1 = (timer1 & bits::kGate) == 0 || (r.p3 & bits::kInt1) != 0;
  // In the split mode TR1 drives TH0, so timer 1 counts without it, though its gate still applies.
  const bool run1 = split || (r.tcon & bits::kTr1) != 0;
  return TimersOn{
      .timer0 = (r.tcon & bits::kTr0) != 0 && gate0,
      .timer0High = split && (r.tcon & bits::kTr1) != 0,
      .timer1 = (timer1 & bits::kModeMask) != 3 && run1 && gate1,
      .timer2 = (r.t2con & bits::kTr2) != 0,
  };
}

bool ClockedByTimer2(const TimerSfrs& r, SerialDirection direction) {
  const std::uint8_t bit = direction == SerialDirection::Transmit ? bits::kTclk : bits::kRclk;
  return (r.t2con & bit) != 0;
}

std::optional<double> OverflowHz(const TimerSfrs& r, TimerPart part, std::uint32_t xtalHz) {
  if (CountsPins(r, part)) return std::nullopt;
  if (part == TimerPart::Timer1 && (TimerNibble(r, part) & bits::kModeMask) == 3)
    return std::nullopt;
  // Either bit alone speeds up timer 2, even when the other direction takes its clock from timer
  // 1.
  const bool baudGenerator =
      part == TimerPart::Timer2 && (r.t2con & (bits::kRclk | bits::kTclk)) != 0;
  const double countHz = xtalHz / (baudGenerator ? kOscillatorPerBaudCount : kOscillatorPerCycle);
  return countHz / CountsPerOverflow(r, part);
}

// Modes 1 and 3 divide the clock timer's overflows by 16 (timer 2), or by
// 32 halved by SMOD (timer 1); modes 0 and 2 run off the oscillator.
std::optional<double> SerialBitRate(const TimerSfrs& r, SerialDirection direction,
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
  // The directions are decided separately, so transmit and receive can run at different rates. At
  // 11059200 Hz with reload FFDCh, timer 2 gives 5529600 / 36 / 16 = 9600.
  if (ClockedByTimer2(r, direction)) {
    const std::optional<double> overflows = OverflowHz(r, TimerPart::Timer2, xtalHz);
    if (!overflows) return std::nullopt;
    return *overflows / 16;
  }
  const std::optional<double> overflows = OverflowHz(r, TimerPart::Timer1, xtalHz);
  if (!overflows) return std::nullopt;
  // At 11059200 Hz in mode 2 with TH1 = FDh: 921600 / 3 / 32 = 9600, or 19200 with SMOD set.
  return *overflows / (smod ? 16 : 32);
}

std::optional<double> RateMismatch(double bitRate, std::uint32_t lineBaud) {
  // The line's rate is the divisor and must not be zero. For a 9600 line, 9800 is off by 0.021 and
  // gives none, while 10000 gives 0.042.
  const double off = (bitRate - lineBaud) / lineBaud;
  if (std::fabs(off) <= kRateTolerance) return std::nullopt;
  return off;
}

}  // namespace mcs51
