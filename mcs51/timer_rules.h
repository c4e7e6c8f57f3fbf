#pragma once
// When the 8052's timers count, how often they overflow and at what rate
// they clock the serial port: pure functions of the SFR bytes, for the chip
// model and for the windows that show what it does.
#include <cstdint>
#include <optional>

namespace mcs51 {

// The bytes the rules read. p3 is the levels of port 3's pins, where GATE
// looks at INT0 and INT1.
struct TimerSfrs {
  std::uint8_t tcon = 0, tmod = 0, th0 = 0, th1 = 0;
  std::uint8_t t2con = 0, rcap2l = 0, rcap2h = 0;
  std::uint8_t scon = 0, pcon = 0, p3 = 0xFF;
};

// Which timers are switched on (TRx and the gate), counting machine cycles
// or pin edges as TMOD says. With timer 0 in mode 3, TH0 takes TR1 and TF1
// and timer 1 runs unless it is in mode 3 itself, which holds it.
struct TimersOn {
  bool timer0 = false;
  bool timer0High = false;  // TH0 as a timer of its own, timer 0 split
  bool timer1 = false;
  bool timer2 = false;
};
TimersOn TimersSwitchedOn(const TimerSfrs& r);

enum class TimerPart { Timer0, Timer0High, Timer1, Timer2 };

// Overflows a second of the timer for a crystal, taken to count from 0 (or
// its reload value) to the overflow: a program that reloads it in its
// handler makes it overflow more often. None when it counts pin edges, or
// for timer 1 in mode 3, which never overflows.
std::optional<double> OverflowHz(const TimerSfrs& r, TimerPart part, std::uint32_t xtalHz);

enum class SerialDirection { Transmit, Receive };

// Timer 2 gives the direction's clock (TCLK, RCLK) rather than timer 1.
bool ClockedByTimer2(const TimerSfrs& r, SerialDirection direction);

// Bits a second of the serial port in that direction; none when its clock
// is a timer counting pin edges, or timer 1 in mode 3.
std::optional<double> SerialBitRate(const TimerSfrs& r, SerialDirection direction,
                                    std::uint32_t xtalHz);

// How far a bit rate is off from a line's rate, as a fraction (+0.05 is 5 %
// fast), when it is too far for a UART at the line's rate to read it: one
// that samples each bit in its middle lets the two ends of a ten-bit frame
// drift apart by half a bit, and either end may be off by half of that.
std::optional<double> RateMismatch(double bitRate, std::uint32_t lineBaud);

}  // namespace mcs51
