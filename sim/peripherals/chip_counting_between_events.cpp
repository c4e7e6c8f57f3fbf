// Counting between events: the running timers' registers and the serial
// port's dividers brought up to date in one step, and the next cycle that
// has to be run on its own.
#include <algorithm>

#include "sim/peripherals/chip_8052.h"

namespace sim {

namespace {

constexpr std::uint64_t kNever = ~std::uint64_t{0};

// Every SFR but the CPU's own registers and the ports without a second
// function: a read or write of one of these first counts what is due.
constexpr std::array<bool, 128> CountedLazily() {
  std::array<bool, 128> counted{};
  counted.fill(true);
  for (const std::uint8_t address :
       {sfr::kP0, sfr::kSp, sfr::kDpl, sfr::kDph, sfr::kP2, sfr::kPsw, sfr::kAcc, sfr::kB})
    counted[address - 0x80] = false;
  return counted;
}

constexpr std::array<bool, 128> HoldsWrittenByte() {
  std::array<bool, 128> holds{};
  for (const std::uint8_t address : {sfr::kTl0, sfr::kTh0, sfr::kTl1, sfr::kTh1, sfr::kTl2,
                                     sfr::kTh2, sfr::kSbuf})
    holds[address - 0x80] = true;
  return holds;
}

std::uint16_t Pair(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

// Cycles to the overflow of a timer in mode 0, 1 or 2 (mode 3: TL0 alone).
std::uint64_t CyclesToOverflow(unsigned mode, std::uint8_t low, std::uint8_t high) {
  switch (mode) {
    case 0: return 0x2000u - (unsigned{high} << 5 | (low & 0x1Fu));
    case 1: return 0x10000u - Pair(high, low);
    default: return 0x100u - low;
  }
}

// Adds counts that stay short of the overflow.
void AddCounts(unsigned mode, std::uint8_t& low, std::uint8_t& high, std::uint64_t counts) {
  switch (mode) {
    case 0: {
      const auto value = static_cast<unsigned>((unsigned{high} << 5 | (low & 0x1Fu)) + counts);
      low = static_cast<std::uint8_t>((low & 0xE0) | (value & 0x1F));
      high = static_cast<std::uint8_t>(value >> 5);
      break;
    }
    case 1: {
      const auto value = static_cast<std::uint16_t>(Pair(high, low) + counts);
      low = static_cast<std::uint8_t>(value);
      high = static_cast<std::uint8_t>(value >> 8);
      break;
    }
    default:
      low = static_cast<std::uint8_t>(low + counts);
      break;
  }
}

}  // namespace

const std::array<bool, 128> Chip8052::kCountedLazily = CountedLazily();
const std::array<bool, 128> Chip8052::kHoldsWrittenByte = HoldsWrittenByte();

void Chip8052::CountUncounted() {
  const std::uint64_t cycles = now_ - countedUpTo_;
  if (cycles == 0) return;
  countedUpTo_ = now_;
  const std::uint8_t tmod = Sfr(sfr::kTmod);
  if (timer0Runs_) AddCounts(tmod & bits::kModeMask, Sfr(sfr::kTl0), Sfr(sfr::kTh0), cycles);
  if (timer0HighRuns_) Sfr(sfr::kTh0) = static_cast<std::uint8_t>(Sfr(sfr::kTh0) + cycles);
  if (timer1Runs_ && timer1Quiet_) {
    // Mode 2 with nothing listening: whole reload periods go by.
    std::uint8_t& low = Sfr(sfr::kTl1);
    const std::uint8_t reload = Sfr(sfr::kTh1);
    const std::uint64_t value = low + cycles;
    if (value < 0x100) {
      low = static_cast<std::uint8_t>(value);
    } else {
      const std::uint64_t period = 0x100u - reload;
      const std::uint64_t overflows = (value - 0x100) / period + 1;
      low = static_cast<std::uint8_t>(reload + (value - 0x100) % period);
      const unsigned mode = SerialMode();
      if ((mode == 1 || mode == 3) && (Sfr(sfr::kT2con) & bits::kTclk) == 0) {
        std::uint64_t ticks = overflows;
        if ((Sfr(sfr::kPcon) & bits::kSmod) == 0) {
          ticks = (overflows + (timer1Half_ ? 1 : 0)) / 2;
          timer1Half_ = ((overflows + (timer1Half_ ? 1 : 0)) & 1) != 0;
        }
        transmitPhase_ = static_cast<unsigned>((transmitPhase_ + ticks) % 16);
      }
    }
  } else if (timer1Runs_) {
    AddCounts((tmod >> 4) & bits::kModeMask, Sfr(sfr::kTl1), Sfr(sfr::kTh1), cycles);
  }
  if (timer2Runs_) {
    const bool baudRate = (Sfr(sfr::kT2con) & (bits::kRclk | bits::kTclk)) != 0;
    const std::uint64_t counts = cycles * (baudRate ? 6 : 1);
    const auto value = static_cast<std::uint16_t>(Pair(Sfr(sfr::kTh2), Sfr(sfr::kTl2)) + counts);
    Sfr(sfr::kTl2) = static_cast<std::uint8_t>(value);
    Sfr(sfr::kTh2) = static_cast<std::uint8_t>(value >> 8);
  }
}

// Timer 1's overflows need cycles of their own unless it reloads (mode 2),
// TF1 is already set (or belongs to TH0) and the receiver it may clock has
// nothing coming and a high RXD. A transmitter it clocks needs only the
// overflows that end its bit times (ScheduleNextEvent).
bool Chip8052::Timer1OverflowsMatter() {
  const std::uint8_t tmod = Sfr(sfr::kTmod);
  if (((tmod >> 4) & bits::kModeMask) != 2) return true;
  const bool split = (tmod & bits::kModeMask) == 3;
  if (!split && (Sfr(sfr::kTcon) & bits::kTf1) == 0) return true;
  const unsigned mode = SerialMode();
  if (mode != 1 && mode != 3) return false;
  const std::uint8_t t2con = Sfr(sfr::kT2con);
  if ((t2con & bits::kRclk) != 0 || (Sfr(sfr::kScon) & bits::kRen) == 0) return false;
  return receiving_ || !lastRxdSample_ || !line_.Idle() || (PinLevels(3) & bits::kRxd) == 0;
}

bool Chip8052::Timer1ClocksTheTransmitter() {
  const unsigned mode = SerialMode();
  return (mode == 1 || mode == 3) && (Sfr(sfr::kT2con) & bits::kTclk) == 0 &&
         (transmitBit_ >= 0 || transmitPending_);
}

// Timer 1 in mode 2, its overflows summed: the cycles to the one that rolls
// the transmitter's divide-by-16 counter over, every second one without
// SMOD.
std::uint64_t Chip8052::CyclesToTransmitRollover() {
  constexpr unsigned kTicksPerBit = 16;
  const std::uint64_t ticks = kTicksPerBit - transmitPhase_;
  const bool halved = (Sfr(sfr::kPcon) & bits::kSmod) == 0;
  const std::uint64_t overflows = halved ? 2 * ticks - (timer1Half_ ? 1 : 0) : ticks;
  const std::uint64_t period = 0x100u - Sfr(sfr::kTh1);
  return (0x100u - Sfr(sfr::kTl1)) + (overflows - 1) * period;
}

void Chip8052::ScheduleNextEvent() {
  CountUncounted();
  if (serialBusy_) {
    nextEvent_ = now_ + 1;
    return;
  }
  std::uint64_t cycles = kNever;
  const std::uint8_t tmod = Sfr(sfr::kTmod);
  if (timer0Runs_)
    cycles = CyclesToOverflow(tmod & bits::kModeMask, Sfr(sfr::kTl0), Sfr(sfr::kTh0));
  if (timer0HighRuns_) cycles = std::min<std::uint64_t>(cycles, 0x100u - Sfr(sfr::kTh0));
  timer1Quiet_ = timer1Runs_ && !Timer1OverflowsMatter();
  if (timer1Runs_ && !timer1Quiet_)
    cycles = std::min(cycles, CyclesToOverflow((tmod >> 4) & bits::kModeMask, Sfr(sfr::kTl1),
                                               Sfr(sfr::kTh1)));
  if (timer1Quiet_ && Timer1ClocksTheTransmitter())
    cycles = std::min(cycles, CyclesToTransmitRollover());
  if (timer2Runs_) {
    const unsigned perCycle = (Sfr(sfr::kT2con) & (bits::kRclk | bits::kTclk)) != 0 ? 6 : 1;
    const std::uint64_t counts = 0x10000u - Pair(Sfr(sfr::kTh2), Sfr(sfr::kTl2));
    cycles = std::min<std::uint64_t>(cycles, (counts + perCycle - 1) / perCycle);
  }
  const std::uint64_t timerEvent = cycles == kNever ? kNever : now_ + cycles;
  nextEvent_ = std::min(timerEvent, nextPinCycle_);
}

// A request the next instruction's poll would serve, flagged just now or
// earlier, needs the end of that instruction; else nothing happens before
// the next event. The wait is kept well inside the core's 32-bit count.
std::uint32_t Chip8052::Attention() {
  if ((Sfr(sfr::kIe) & bits::kEa) != 0 && Servable(EnabledRequests()) != 0) return coreCycles_;
  constexpr std::uint64_t kLongestWait = 1u << 30;
  const std::uint64_t wait = nextEvent_ > now_ ? std::min(nextEvent_ - now_, kLongestWait) : 0;
  return coreCycles_ + static_cast<std::uint32_t>(wait);
}

}  // namespace sim
