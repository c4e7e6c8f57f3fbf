// The 8052 model's clock and its reaction to the program's SFR writes.
#include "sim/peripherals/chip_8052.h"

#include <algorithm>

#include "mcs51/interrupt_sources.h"
#include "mcs51/timer_rules.h"

namespace sim {

namespace {

using sfr::kP0;
using sfr::kP1;
using sfr::kP2;
using sfr::kP3;
constexpr std::uint8_t kResetSp = 0x07;

}  // namespace

void Chip8052::Configure(const PeripheralSettings& settings) {
  settings_ = settings;
  line_.SetRate(settings.xtalHz, settings.baud);
  hostReceiver_.SetRate(settings.xtalHz, settings.baud);
}

void Chip8052::Reset(std::uint8_t* sfrArea) {
  sfr_ = sfrArea;
  std::fill_n(sfr_, 0x80, std::uint8_t{0});
  for (const std::uint8_t port : {kP0, kP1, kP2, kP3}) Sfr(port) = 0xFF;
  Sfr(sfr::kSp) = kResetSp;
  line_.RestartAfterReset(now_);
  now_ = 0;
  halted_ = poweredDown_ = hasTransmitted_ = false;
  inProgress_ = 0;
  polledFrom_.fill(0);
  flagsSeen_.fill(0);
  hostReceiver_.Clear();
  receiveBuffer_ = 0;
  timer1Half_ = false;
  transmitPhase_ = receivePhase_ = receiveBit_ = receiveOnes_ = shiftCycles_ = 0;
  transmitPending_ = receiving_ = shiftReceiving_ = false;
  hostShiftByte_ = shiftData_ = 0xFF;
  transmitBit_ = -1;
  transmitDataBits_ = 8;
  transmitFrame_ = receiveData_ = 0;
  txd_ = lastRxdSample_ = true;
  external_.fill(0xFF);
  nextPinChange_ = 0;
  countedUpTo_ = 0;
  timer1Quiet_ = false;
  SchedulePinChange();
  if (nextPinCycle_ == 0) ApplyPinChanges();
  for (unsigned port = 0; port < 4; ++port) lastPins_[port] = PinLevels(port);
  UpdateRunState();
  ScheduleNextEvent();
}

std::vector<std::uint8_t> Chip8052::TakeTransmitted() {
  std::vector<std::uint8_t> bytes;
  hostReceiver_.Flush(now_, bytes);
  return bytes;
}

std::vector<std::uint8_t> Chip8052::DrainTransmitted() {
  std::vector<std::uint8_t> bytes;
  const bool frameCut = transmitBit_ >= 0 && transmitBit_ <= transmitDataBits_;
  if (frameCut) {
    hostReceiver_.Flush(now_, bytes);
    hostReceiver_.DropFrame();
  } else {
    hostReceiver_.FinishFrame(now_, bytes);
  }
  return bytes;
}

void Chip8052::HoldReceive(std::span<const std::uint8_t> bytes) {
  line_.Hold(bytes);
  if (sfr_ != nullptr && (Sfr(sfr::kScon) & bits::kRen) != 0) line_.ReleaseHeld(now_);
}

void Chip8052::AdvanceEachCycle(unsigned cycles) {
  CountUncounted();
  for (unsigned done = 1; done <= cycles; ++done) Cycle();
  countedUpTo_ = now_;  // counted one by one
  ScheduleNextEvent();
}

void Chip8052::Settle() {
  CountUncounted();
  UpdateRunState();
  ScheduleNextEvent();
}

void Chip8052::Cycle() {
  ++now_;
  if (now_ >= nextPinCycle_) ApplyPinChanges();
  if (timer0Runs_) CountTimer0();
  if (timer0HighRuns_) CountTimer0High();
  if (timer1Runs_) CountTimer1();
  if (timer2Runs_) {
    const bool baudRate = (Sfr(sfr::kT2con) & (bits::kRclk | bits::kTclk)) != 0;
    constexpr unsigned kStatesPerCycle = 6;  // the baud-rate generator counts at fosc/2
    CountTimer2(baudRate ? kStatesPerCycle : 1);
  }
  if (serialBusy_) SerialCycle();
}

void Chip8052::UpdateRunState() {
  const mcs51::TimersOn on = mcs51::TimersSwitchedOn(mcs51::TimerSfrs{
      .tcon = Sfr(sfr::kTcon), .tmod = Sfr(sfr::kTmod), .t2con = Sfr(sfr::kT2con),
      .p3 = lastPins_[3]});
  const std::uint8_t tmod = Sfr(sfr::kTmod);
  timer0On_ = on.timer0;
  timer0Runs_ = on.timer0 && (tmod & bits::kCounter) == 0;
  timer0HighRuns_ = on.timer0High;
  timer1On_ = on.timer1;
  timer1Runs_ = on.timer1 && (tmod & (bits::kCounter << 4)) == 0;
  timer2Runs_ = on.timer2 && (Sfr(sfr::kT2con) & bits::kCt2) == 0;
  serialBusy_ = SerialClocksRun();
}

std::uint8_t& Chip8052::FlagsSeen(std::uint8_t address) {
  return flagsSeen_[address == sfr::kTcon ? 0 : address == sfr::kScon ? 1 : 2];
}

void Chip8052::SetFlag(std::uint8_t address, std::uint8_t mask) {
  Flagged(address, static_cast<std::uint8_t>(mask & ~Sfr(address)));
  Sfr(address) |= mask;
  FlagsSeen(address) |= mask;
}

void Chip8052::ClearFlag(std::uint8_t address, std::uint8_t mask) {
  Sfr(address) &= static_cast<std::uint8_t>(~mask);
  FlagsSeen(address) &= static_cast<std::uint8_t>(~mask);
}

// The hardware sets a flag at S5P2 of cycle now_, sampled then and polled
// in the next cycle; a write takes effect after that sample, so the flag
// is sampled one cycle later. Timer 2 sets its flags at S2P2 and polls
// them in the same cycle.
void Chip8052::Flagged(std::uint8_t address, std::uint8_t mask) {
  const std::uint8_t sources = mcs51::SourcesOfFlags(address, mask);
  const std::uint64_t polled = now_ + (hostOrProgramWrite_ ? 2 : 1);
  constexpr unsigned kTimer2Source = 5;
  for (unsigned source = 0; source < polledFrom_.size(); ++source)
    if ((sources & (1u << source)) != 0)
      polledFrom_[source] = source == kTimer2Source ? polled - 1 : polled;
}

// A flag register the program wrote: the flags it set are told apart from
// those already set.
void Chip8052::FlagsWritten(std::uint8_t address) {
  const std::uint8_t value = Sfr(address);
  Flagged(address, static_cast<std::uint8_t>(value & ~FlagsSeen(address)));
  FlagsSeen(address) = value;
}

void Chip8052::Written(std::uint8_t address) {
  hostOrProgramWrite_ = true;
  switch (address) {
    case sfr::kTcon:
      FlagsWritten(address);
      PinsMayHaveChanged();  // level-triggered requests stand while their pin is low
      break;
    case sfr::kScon:
      FlagsWritten(address);
      SerialControlWritten();
      break;
    case sfr::kT2con:
      FlagsWritten(address);
      break;
    case sfr::kSbuf:
      StartTransmit(Sfr(sfr::kSbuf));
      Sfr(sfr::kSbuf) = receiveBuffer_;
      break;
    case sfr::kPcon:
      if ((Sfr(sfr::kPcon) & bits::kPd) != 0) poweredDown_ = halted_ = true;
      else if ((Sfr(sfr::kPcon) & bits::kIdl) != 0) halted_ = true;
      break;
    case kP0: case kP1: case kP2: case kP3:
      PinsMayHaveChanged();
      break;
    default:
      break;
  }
  UpdateRunState();
  hostOrProgramWrite_ = false;
}

}  // namespace sim
