#pragma once
// The 8052's on-chip peripherals for the instruction core (mcs51_core.h):
// timers 0, 1 and 2, the serial port, the six interrupt sources on two
// priority levels, the port pins and PCON's idle and power-down modes, all
// in machine cycles. The core calls it after the instructions it asks for;
// the model knows nothing of TTarget, so any engine on the core can use it:
//   sim::Mcs51Core<MyMemory, sim::Chip8052> core;
// provided MyMemory keeps the SFR area 80h-FFh as 128 consecutive bytes.
//
// Time. Every machine cycle the timers count, the serial port's clocks
// advance, external pin levels take effect and the interrupt flags are
// sampled (at S5P2). What an instruction writes takes effect at the end of
// its last cycle, after that cycle's sample: a timer it starts counts from
// the next cycle, a flag it sets is sampled in the next cycle. The flags
// are polled in the last cycle of each instruction and the poll sees what
// was sampled in the cycle before, so a flag the hardware sets in cycle C
// is seen by the poll of cycle C + 1, one the program sets in cycle C by
// that of C + 2. Timer 2's flags are set early in the cycle (S2P2) and
// polled in that same cycle. An interrupt is not vectored after RETI or a
// write to IE or IP, nor while one of its level or higher is in progress;
// the hardware LCALL takes 2 cycles. An idle CPU polls every cycle.
//
// Speed. Between events (a timer overflow that matters, a pin change, a
// serial shift) the timers are not counted cycle by cycle: the cycles are
// summed and added to the timer registers when the program or the host
// touches them, or the next event comes. Nor is the model called after
// each instruction: it tells the core the cycle count of its next event,
// and is called earlier only for an instruction that writes an SFR or is
// RETI, or while an interrupt may be vectored. Its clock follows the
// core's cycle count, taken over at each call.
//
// Ports. A port's SFR byte is its latch. Instructions that take a port as a
// source read the pins (latch AND external level); read-modify-write ones
// use the byte itself. The external level is what a --pins stimulus drives,
// high where none does: on P1-P3 the pull-ups, on P0, which has none and
// floats where its latch is 1, as if pulled up outside. The serial port
// drives RXD and TXD: in modes 1-3 RXD carries the host's frames and TXD
// the transmitter's; in mode 0 both are the shift register's data and
// clock (chip_serial_port.cpp). SBUF's byte is the receive buffer: a write
// to it starts a transmission and leaves the receive buffer readable.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "mcs51/peripheral_sfrs.h"
#include "mcs51/sfr_addresses.h"
#include "sim/instruction_tables.h"
#include "sim/peripherals/receive_line.h"
#include "sim/peripherals/transmit_line.h"
#include "target/peripheral_settings.h"

namespace sim {

namespace sfr = mcs51::sfr;
namespace bits = mcs51::bits;

// Levels of interrupts in progress (what no SFR shows).
inline constexpr std::uint8_t kLowLevelInProgress = 0x01;
inline constexpr std::uint8_t kHighLevelInProgress = 0x02;

class Chip8052 {
 public:
  static constexpr bool kPresent = true;

  void Configure(const PeripheralSettings& settings);
  // The data sheet's reset values of every SFR, and the peripherals' inner
  // state back to power-on; time starts at 0.
  void Reset(std::uint8_t* sfrArea);

  // --- called by the instruction core ---
  // Between StartRun and EndRun, the memory stays where it is. `cycles` is
  // the core's count: at an access, that of the instruction's start; after
  // an instruction, that of its end.
  template <class Memory>
  std::uint8_t ReadSfr(Memory&, std::uint8_t address, std::uint32_t cycles) {
    CatchUp(cycles);
    Touch(address);
    return SourceRead(address);
  }
  // Before an instruction reads or writes the SFR at address.
  template <class Memory>
  void Access(Memory&, std::uint8_t address, std::uint32_t cycles) {
    CatchUp(cycles);
    Touch(address);
  }
  // At the start and end of a run: the registers brought up to date, and
  // what the host changed meanwhile taken into account. The time between
  // runs does not count, whatever the host did to the cycle count.
  template <class Memory>
  void StartRun(Memory& memory, std::uint32_t cycles) {
    Attach(memory);
    coreCycles_ = cycles;
    Settle();
  }
  template <class Memory>
  void EndRun(Memory& memory, std::uint32_t cycles) {
    Attach(memory);
    CatchUp(cycles);
    Settle();
  }
  template <class Memory>
  void AfterInstruction(Memory& memory, std::uint8_t opcode, std::uint8_t writtenSfr,
                        std::uint16_t& pc, std::uint32_t& cycles);
  bool Halted() const { return halted_; }
  template <class Memory>
  void HaltedCycle(Memory& memory, std::uint16_t& pc, std::uint32_t& cycles);
  // The core's cycle count at or after which the end of an instruction
  // needs the model: the count now when an interrupt may be vectored.
  std::uint32_t Attention();

  // --- the host side ---
  // Bytes for the receive line, at once or once the receiver is first
  // enabled (REN set).
  void QueueReceive(std::span<const std::uint8_t> bytes) { line_.Queue(bytes, now_); }
  void HoldReceive(std::span<const std::uint8_t> bytes);
  // Bytes queued or held that have not yet reached the chip.
  std::size_t ReceiveWaiting() const { return line_.Waiting(); }
  // The bytes the host received since the last call: in the asynchronous
  // modes as its UART reads TXD at the line's rate, in mode 0 as shifted out.
  std::vector<std::uint8_t> TakeTransmitted();
  // Also the frame whose stop bit is on the line, for the end of a
  // session; a frame the chip has not sent whole is dropped.
  std::vector<std::uint8_t> DrainTransmitted();
  // An SFR written from outside the program (by a debugger) as an
  // instruction writes it: a byte for SBUF is sent, REN set releases held
  // bytes, PCON's IDL or PD stops the CPU, a flag set is acted on.
  template <class Memory>
  void WriteFromHost(Memory& memory, std::uint8_t address, std::uint8_t value) {
    Attach(memory);
    Touch(address);
    Sfr(address) = value;
    Written(address);
    ScheduleNextEvent();
  }
  // The levels on a port's pins (0-3): its latch AND the pin stimulus. The
  // serial lines on RXD and TXD are not asked (that would move the receive
  // line on), so those two pins show their latch bits.
  template <class Memory>
  std::uint8_t PinsFromHost(Memory& memory, unsigned port) {
    Attach(memory);
    return static_cast<std::uint8_t>(Sfr(static_cast<std::uint8_t>(0x80 + 0x10 * port)) &
                                     external_[port]);
  }
  // A byte was written to SBUF since reset.
  bool HasTransmitted() const { return hasTransmitted_; }
  std::uint8_t InProgressLevels() const { return inProgress_; }
  bool PoweredDown() const { return poweredDown_; }
  bool Idle() const { return halted_ && !poweredDown_; }
  // Machine cycles since reset.
  std::uint64_t Now() const { return now_; }
  std::uint32_t XtalHz() const { return settings_.xtalHz; }
  const PeripheralSettings& Settings() const { return settings_; }
  // Every field of the model's inner state, for saving and restoring it
  // (sim/state): visit(field) for each one.
  template <class Visit>
  void VisitState(Visit& visit);

 private:
  template <class Memory>
  void Attach(Memory& memory) {
    sfr_ = &memory.Sfr(0x80);
  }
  std::uint8_t& Sfr(std::uint8_t address) { return sfr_[address - 0x80]; }

  // chip_pins.cpp
  std::uint8_t SourceRead(std::uint8_t address);
  std::uint8_t PinLevels(unsigned port);
  // The next change of the settings' list, then of their stream.
  const PinLevelChange* PendingPinChange();
  void SchedulePinChange();
  void ApplyPinChanges();
  void PinsMayHaveChanged();

  // chip_8052.cpp
  // instructionCycles: those of the writing instruction, still to run.
  // At the end of the writing instruction's last cycle, or by the host.
  void Written(std::uint8_t address);
  void FlagsWritten(std::uint8_t address);
  // Instructions the core ran on its own: the time they took.
  void CatchUp(std::uint32_t cycles) {
    now_ += static_cast<std::uint32_t>(cycles - coreCycles_);
    coreCycles_ = cycles;
  }
  void Advance(unsigned cycles) {
    coreCycles_ += cycles;
    if (now_ + cycles < nextEvent_) {
      now_ += cycles;
      return;
    }
    AdvanceEachCycle(cycles);
  }
  void AdvanceEachCycle(unsigned cycles);
  void Touch(std::uint8_t address) {
    if (now_ != countedUpTo_ && kCountedLazily[address - 0x80]) CountUncounted();
  }
  void Settle();
  // chip_counting_between_events.cpp
  void CountUncounted();
  void ScheduleNextEvent();
  bool Timer1OverflowsMatter();
  bool Timer1ClocksTheTransmitter();
  std::uint64_t CyclesToTransmitRollover();
  static const std::array<bool, 128> kCountedLazily;
  // The timers' count registers and SBUF, which the hardware may change in
  // the cycles of an instruction that writes them.
  static const std::array<bool, 128> kHoldsWrittenByte;
  void Cycle();
  void UpdateRunState();
  // Sets flag bits of TCON, SCON or T2CON as the hardware does.
  void SetFlag(std::uint8_t address, std::uint8_t mask);
  // The sources whose flags in `mask` went from clear to set just now.
  void Flagged(std::uint8_t address, std::uint8_t mask);
  void ClearFlag(std::uint8_t address, std::uint8_t mask);
  std::uint8_t& FlagsSeen(std::uint8_t address);

  // chip_timers.cpp
  void CountTimer0();
  void CountTimer0High();
  void CountTimer1();
  void CountTimer2(unsigned counts);
  void Timer1Overflow();
  void Timer2Overflow();
  void Timer2External();

  // chip_serial_port.cpp
  void SerialCycle();
  // One tick of the 16x clocks of the transmitter and of the receiver.
  void TransmitTick();
  void ReceiveTick();
  void ShiftModeCycle();
  std::uint8_t ShiftRegisterPins();  // mask of P3 in mode 0
  void StartTransmit(std::uint8_t byte);
  void DriveTxd(bool level);
  void SerialControlWritten();
  void BitReceived(bool level);
  void Received(std::uint8_t data, bool ninth);
  bool SerialClocksRun();
  unsigned SerialMode() { return Sfr(sfr::kScon) >> 6; }

  // chip_interrupts.cpp
  // Enabled sources whose flags are set, in polling order.
  std::uint8_t EnabledRequests();
  // Of the sources, those whose flags the poll of this cycle sees.
  std::uint8_t Sampled(std::uint8_t sources) const;
  // Of these, the ones of the level the poll would serve; none while an
  // interrupt of that level or higher is in progress.
  std::uint8_t Servable(std::uint8_t requests);
  // Vector address of the request to serve now, 0 for none.
  std::uint16_t Poll();
  std::uint16_t Accept(unsigned source, unsigned level);
  void ReturnFromInterrupt();
  template <class Memory>
  void Vector(Memory& memory, std::uint16_t vector, std::uint16_t& pc, std::uint32_t& cycles);

  PeripheralSettings settings_;
  std::uint8_t* sfr_ = nullptr;
  std::uint64_t now_ = 0;
  std::uint32_t coreCycles_ = 0;  // the core's cycle count at now_
  bool halted_ = false;
  bool poweredDown_ = false;
  bool hostOrProgramWrite_ = false;  // flags set now are set by a write

  // What runs, recomputed when a control register or a pin changes.
  bool timer0On_ = false;        // TR0 and the gate
  bool timer0Runs_ = false;      // on and counting machine cycles
  bool timer0HighRuns_ = false;  // TH0 as a timer of its own in mode 3
  bool timer1On_ = false;
  bool timer1Runs_ = false;
  bool timer2Runs_ = false;      // TR2 and counting machine cycles
  bool serialBusy_ = false;
  bool hasTransmitted_ = false;
  std::uint64_t nextEvent_ = 0;   // the next cycle that is run on its own
  std::uint64_t countedUpTo_ = 0;  // the running timers have counted the cycles to here
  bool timer1Quiet_ = false;      // its overflows are summed too

  // Pins.
  std::array<std::uint8_t, 4> external_{0xFF, 0xFF, 0xFF, 0xFF};
  std::array<std::uint8_t, 4> lastPins_{0xFF, 0xFF, 0xFF, 0xFF};
  std::size_t nextPinChange_ = 0;
  std::optional<PinLevelChange> streamedPin_;  // read from the stream, not yet due
  std::uint64_t nextPinCycle_ = ~std::uint64_t{0};

  // Interrupts: for each source (in polling order) the first cycle whose
  // poll sees its flag, and TCON, SCON and T2CON as the model last left
  // them, so that flags the program sets are told from those already set.
  std::array<std::uint64_t, 6> polledFrom_{};
  std::array<std::uint8_t, 3> flagsSeen_{};
  std::uint8_t inProgress_ = 0;

  // Serial port.
  ReceiveLine line_;
  TransmitLine hostReceiver_;
  std::uint8_t receiveBuffer_ = 0;
  bool timer1Half_ = false;   // divide-by-2 of timer 1 overflows (SMOD = 0)
  unsigned transmitPhase_ = 0;  // 16x ticks, 0-15
  bool transmitPending_ = false;
  int transmitBit_ = -1;        // -1: idle, else bit times since the start bit
  int transmitDataBits_ = 8;    // of the frame on the line: 8, or 9 with TB8
  std::uint16_t transmitFrame_ = 0;
  bool txd_ = true;
  bool receiving_ = false;
  unsigned receivePhase_ = 0;
  unsigned receiveBit_ = 0;
  unsigned receiveOnes_ = 0;
  std::uint16_t receiveData_ = 0;
  bool lastRxdSample_ = true;
  unsigned shiftCycles_ = 0;    // mode 0: cycles left of the byte being shifted
  bool shiftReceiving_ = false;
  std::uint8_t hostShiftByte_ = 0xFF;  // what the host shifts in
  std::uint8_t shiftData_ = 0xFF;      // the bits sampled so far
};

template <class Visit>
void Chip8052::VisitState(Visit& visit) {
  visit(settings_), visit(now_), visit(coreCycles_), visit(halted_), visit(poweredDown_), visit(hostOrProgramWrite_);
  visit(timer0On_), visit(timer0Runs_), visit(timer0HighRuns_), visit(timer1On_), visit(timer1Runs_);
  visit(timer2Runs_), visit(serialBusy_), visit(hasTransmitted_), visit(nextEvent_), visit(countedUpTo_);
  visit(timer1Quiet_), visit(external_), visit(lastPins_), visit(nextPinChange_), visit(streamedPin_);
  visit(nextPinCycle_), visit(polledFrom_), visit(flagsSeen_), visit(inProgress_);
  visit(line_), visit(hostReceiver_), visit(receiveBuffer_), visit(timer1Half_);
  visit(transmitPhase_), visit(transmitPending_), visit(transmitBit_), visit(transmitDataBits_), visit(transmitFrame_);
  visit(txd_), visit(receiving_), visit(receivePhase_), visit(receiveBit_), visit(receiveOnes_), visit(receiveData_);
  visit(lastRxdSample_), visit(shiftCycles_), visit(shiftReceiving_), visit(hostShiftByte_), visit(shiftData_);
}

template <class Memory>
void Chip8052::AfterInstruction(Memory& memory, std::uint8_t opcode, std::uint8_t writtenSfr,
                                std::uint16_t& pc, std::uint32_t& cycles) {
  constexpr std::uint8_t kReti = 0x32;
  CatchUp(cycles - kMachineCycles[opcode]);
  // The instruction's cycles run with the chip as it was; a byte it wrote
  // into a counting register or SBUF is the one there at its end.
  const std::uint8_t writtenByte = writtenSfr != 0 ? Sfr(writtenSfr) : 0;
  Advance(kMachineCycles[opcode]);
  if (writtenSfr != 0) {
    CountUncounted();
    if (kHoldsWrittenByte[writtenSfr - 0x80]) Sfr(writtenSfr) = writtenByte;
    Written(writtenSfr);
    ScheduleNextEvent();
  }
  if (opcode == kReti) ReturnFromInterrupt();
  const bool pollBlocked =
      opcode == kReti || writtenSfr == sfr::kIe || writtenSfr == sfr::kIp;
  if (pollBlocked || (Sfr(sfr::kIe) & bits::kEa) == 0) return;
  if (const std::uint16_t vector = Poll(); vector != 0) Vector(memory, vector, pc, cycles);
}

template <class Memory>
void Chip8052::HaltedCycle(Memory& memory, std::uint16_t& pc, std::uint32_t& cycles) {
  if (poweredDown_) return;
  ++cycles;
  Advance(1);
  if ((Sfr(sfr::kIe) & bits::kEa) == 0) return;
  if (const std::uint16_t vector = Poll(); vector != 0) Vector(memory, vector, pc, cycles);
}

template <class Memory>
void Chip8052::Vector(Memory& memory, std::uint16_t vector, std::uint16_t& pc,
                      std::uint32_t& cycles) {
  std::uint8_t& sp = memory.Sfr(sfr::kSp);
  memory.Indirect(++sp) = static_cast<std::uint8_t>(pc);
  memory.Indirect(++sp) = static_cast<std::uint8_t>(pc >> 8);
  pc = vector;
  halted_ = false;
  Sfr(sfr::kPcon) &= static_cast<std::uint8_t>(~bits::kIdl);
  ScheduleNextEvent();  // the vector cleared flags
  constexpr unsigned kCallCycles = 2;
  cycles += kCallCycles;
  Advance(kCallCycles);
}

}  // namespace sim
