#pragma once
// Rates the timers and the serial port run at for a crystal, from the SFRs
// alone, and whether a timer runs now, by the chip's own rules
// (mcs51/timer_rules.h). A timer without a reload of its own
// (modes 0 and 1, the halves of mode 3, capture mode) is taken to count
// from 0 to its overflow, free-running: a program that reloads it in its
// handler overflows more often than this says.
#include <cstdint>
#include <optional>

#include "frontend/peripherals_window/peripheral_registers.h"
#include "mcs51/timer_rules.h"

namespace frontend {

using TTimerPart = mcs51::TimerPart;
using TSerialDirection = mcs51::SerialDirection;

mcs51::TimerSfrs TimerSfrsOf(const TPeripheralRegisters& r);

// Overflows a second of the timer (TH0 alone for Timer0High, timer 0 split
// in mode 3); none when it counts pin edges, or for timer 1 in mode 3,
// which never overflows.
std::optional<double> OverflowHz(const TPeripheralRegisters& r, TTimerPart part,
                                 std::uint32_t xtalHz);

// The timer counts now: its run bit is set (TR1 runs TH0 while timer 0 is
// split, and timer 1 runs without it then), and GATE, when set, finds its
// INT pin high; timer 1 in mode 3 is halted.
bool TimerRuns(const TPeripheralRegisters& r, TTimerPart part);

// OverflowHz takes the timer to count from 0, having no reload of its own.
bool CountsFreeRunning(const TPeripheralRegisters& r, TTimerPart part);

// Bits a second of the serial port in that direction; none when its clock
// is a timer counting pin edges, or timer 1 in mode 3.
std::optional<double> SerialBitRate(const TPeripheralRegisters& r, TSerialDirection direction,
                                    std::uint32_t xtalHz);

// Timer 2 gives the direction's clock (TCLK, RCLK) rather than timer 1.
bool ClockedByTimer2(const TPeripheralRegisters& r, TSerialDirection direction);

}  // namespace frontend
