// The serial port: mode 0 shift register, modes 1-3 asynchronous with the
// receiver sampling RXD at 16 times the bit rate.
#include "sim/peripherals/chip_8052.h"

namespace sim {

namespace {

// Mode 0 sets TI (RI) in the 10th machine cycle after the one in which the
// program wrote SBUF (cleared RI), the last of the writing instruction.
constexpr unsigned kShiftModeCycles = 10;
// Cycles left of the byte in the machine cycles that shift a bit: the 2nd
// to the 9th after the write.
constexpr unsigned kFirstShift = kShiftModeCycles - 1;
constexpr unsigned kLastShift = 2;
constexpr unsigned kTicksPerBit = 16;

}  // namespace

// Modes 1 and 3 are clocked by timer overflows; modes 0 and 2 by the
// machine cycles themselves, which the model needs only while they shift.
bool Chip8052::SerialClocksRun() {
  switch (SerialMode()) {
    case 0:
      return shiftCycles_ != 0;
    case 2:
      return transmitBit_ >= 0 || transmitPending_ || receiving_ ||
             (Sfr(sfr::kScon) & bits::kRen) != 0;
    default:
      return false;
  }
}

void Chip8052::SerialCycle() {
  if (SerialMode() == 0) {
    ShiftModeCycle();
    return;
  }
  // Mode 2: the 16x clock is fosc/4, or fosc/2 with SMOD.
  const unsigned ticks = (Sfr(sfr::kPcon) & bits::kSmod) != 0 ? 6 : 3;
  for (unsigned i = 0; i < ticks; ++i) {
    TransmitTick();
    ReceiveTick();
  }
}

void Chip8052::StartTransmit(std::uint8_t byte) {
  hasTransmitted_ = true;
  const unsigned mode = SerialMode();
  if (mode == 0) {
    transmitFrame_ = byte;
    shiftReceiving_ = false;
    shiftCycles_ = kShiftModeCycles;
    return;
  }
  const bool ninth = mode != 1 && (Sfr(sfr::kScon) & bits::kTb8) != 0;
  transmitFrame_ = static_cast<std::uint16_t>(byte | (ninth ? 0x100 : 0));
  transmitPending_ = true;
}

// Mode 0 on the pins, in machine cycles counted from the one that wrote
// SBUF (or SCON, starting a reception): in the 2nd to the 9th, RXD carries
// the byte's bits, LSB first, one a cycle, and TXD pulses the shift clock
// once a cycle, low in S3-S5, so that an instruction reading the port then
// sees it low; TI or RI comes at the start of the 10th. A reception
// samples RXD in each of those cycles: the pin is the P3.0 latch AND the
// level from outside AND the host's byte, if one was waiting when the
// reception started, shifted out to the chip by the clock.
std::uint8_t Chip8052::ShiftRegisterPins() {
  if (shiftCycles_ < kLastShift || shiftCycles_ > kFirstShift) return 0xFF;
  const auto data = static_cast<std::uint8_t>(shiftReceiving_ ? hostShiftByte_ : transmitFrame_);
  const bool bit = ((data >> (kFirstShift - shiftCycles_)) & 1) != 0;
  return static_cast<std::uint8_t>(~(bits::kTxd | (bit ? 0 : bits::kRxd)));
}

void Chip8052::ShiftModeCycle() {
  if (shiftReceiving_ && shiftCycles_ >= kLastShift && shiftCycles_ <= kFirstShift) {
    const unsigned bit = kFirstShift - shiftCycles_;
    if ((PinLevels(3) & bits::kRxd) == 0) shiftData_ &= static_cast<std::uint8_t>(~(1u << bit));
  }
  if (--shiftCycles_ != 0) return;
  if (shiftReceiving_) {
    Received(shiftData_, false);
  } else {
    hostReceiver_.Deliver(now_, static_cast<std::uint8_t>(transmitFrame_));
    SetFlag(sfr::kScon, bits::kTi);
  }
  UpdateRunState();
}

// Bits go out at the rollovers of the transmitter's divide-by-16 counter:
// the start bit at the first one after SBUF was written, then the data
// bits, TB8 in modes 2 and 3, and the stop bit, at whose start TI is set.
// A frame keeps the length of the mode it began in, whatever SCON says
// meanwhile; a frame written during the stop bit waits for its end.
void Chip8052::TransmitTick() {
  transmitPhase_ = (transmitPhase_ + 1) % kTicksPerBit;
  if (transmitPhase_ != 0) return;
  const int dataBits = transmitDataBits_;
  if (transmitBit_ >= 0) ++transmitBit_;
  if (transmitBit_ > dataBits + 1) transmitBit_ = -1;  // the stop bit is over
  if (transmitBit_ < 0) {
    if (!transmitPending_) return;
    transmitPending_ = false;
    transmitBit_ = 0;
    transmitDataBits_ = SerialMode() == 1 ? 8 : 9;
    DriveTxd(false);
  } else if (transmitBit_ <= dataBits) {
    DriveTxd(((transmitFrame_ >> (transmitBit_ - 1)) & 1) != 0);
  } else {
    DriveTxd(true);
    SetFlag(sfr::kScon, bits::kTi);
  }
}

void Chip8052::DriveTxd(bool level) {
  txd_ = level;
  hostReceiver_.Drive(now_, level);
}

// The receiver looks for a 1-to-0 change of RXD, then samples each bit at
// the 7th, 8th and 9th tick of its 16 and takes the majority.
void Chip8052::ReceiveTick() {
  if ((Sfr(sfr::kScon) & bits::kRen) == 0) {
    receiving_ = false;
    return;
  }
  const bool level = (PinLevels(3) & bits::kRxd) != 0;
  const bool before = lastRxdSample_;
  lastRxdSample_ = level;
  if (!receiving_) {
    if (before && !level) {
      receiving_ = true;
      receivePhase_ = receiveBit_ = receiveOnes_ = 0;
      receiveData_ = 0;
    }
    return;
  }
  receivePhase_ = (receivePhase_ + 1) % kTicksPerBit;
  if (receivePhase_ >= 7 && receivePhase_ <= 9 && level) ++receiveOnes_;
  if (receivePhase_ != 9) return;
  const bool bit = receiveOnes_ >= 2;
  receiveOnes_ = 0;
  BitReceived(bit);
}

void Chip8052::BitReceived(bool level) {
  if (receiveBit_ == 0 && level) {  // a false start bit
    receiving_ = false;
    return;
  }
  if (receiveBit_ >= 1 && receiveBit_ <= 8 && level)
    receiveData_ = static_cast<std::uint16_t>(receiveData_ | 1u << (receiveBit_ - 1));
  // The stop bit in mode 1, the ninth data bit in modes 2 and 3.
  if (receiveBit_ == 9) {
    receiving_ = false;
    Received(static_cast<std::uint8_t>(receiveData_), level);
    return;
  }
  ++receiveBit_;
}

void Chip8052::Received(std::uint8_t data, bool ninth) {
  std::uint8_t& scon = Sfr(sfr::kScon);
  if ((scon & bits::kRi) != 0) return;
  if (SerialMode() != 0) {
    if ((scon & bits::kSm2) != 0 && !ninth) return;
    scon = static_cast<std::uint8_t>(ninth ? scon | bits::kRb8 : scon & ~bits::kRb8);
  }
  receiveBuffer_ = data;
  Sfr(sfr::kSbuf) = data;
  SetFlag(sfr::kScon, bits::kRi);
}

void Chip8052::SerialControlWritten() {
  const std::uint8_t scon = Sfr(sfr::kScon);
  const unsigned mode = SerialMode();
  line_.SetFrameBits(mode >= 2 ? 11 : 10);
  hostReceiver_.SetFrameBits(mode >= 2 ? 11 : 10);
  if ((scon & bits::kRen) == 0) return;
  line_.ReleaseHeld(now_);
  // Mode 0 receives a byte whenever REN = 1 and RI = 0.
  if (mode == 0 && (scon & bits::kRi) == 0 && shiftCycles_ == 0) {
    shiftReceiving_ = true;
    shiftCycles_ = kShiftModeCycles;
    const int byte = line_.TakeByte();
    hostShiftByte_ = static_cast<std::uint8_t>(byte < 0 ? 0xFF : byte);
    shiftData_ = 0xFF;
  }
}

}  // namespace sim
