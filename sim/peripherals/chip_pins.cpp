// Port pins: latch AND external level, the levels from outside over time,
// and the inputs that react to pin edges (INT0/INT1, T0/T1/T2, T2EX).
#include "sim/peripherals/chip_8052.h"

namespace sim {

namespace {

constexpr std::uint8_t kPortAddresses[] = {0x80, 0x90, 0xA0, 0xB0};

bool Fell(std::uint8_t before, std::uint8_t after, std::uint8_t mask) {
  return (before & mask) != 0 && (after & mask) == 0;
}

}  // namespace

std::uint8_t Chip8052::PinLevels(unsigned port) {
  auto level = static_cast<std::uint8_t>(Sfr(kPortAddresses[port]) & external_[port]);
  if (port == 3) {
    if (SerialMode() == 0) {
      level &= ShiftRegisterPins();
    } else if (!line_.Level(now_)) {
      level &= static_cast<std::uint8_t>(~bits::kRxd);
    }
    if (!txd_) level &= static_cast<std::uint8_t>(~bits::kTxd);
  }
  return level;
}

std::uint8_t Chip8052::SourceRead(std::uint8_t address) {
  if ((address & 0x0F) == 0 && address <= 0xB0) {
    const unsigned port = static_cast<unsigned>(address - 0x80) >> 4;
    return PinLevels(port);
  }
  return Sfr(address);
}

const PinLevelChange* Chip8052::PendingPinChange() {
  if (nextPinChange_ < settings_.pins.size()) return &settings_.pins[nextPinChange_];
  if (!streamedPin_ && settings_.pinStream) streamedPin_ = settings_.pinStream->Next();
  return streamedPin_ ? &*streamedPin_ : nullptr;
}

void Chip8052::SchedulePinChange() {
  const PinLevelChange* change = PendingPinChange();
  nextPinCycle_ = change == nullptr ? ~std::uint64_t{0} : change->cycle;
}

// A stream may hold changes without end for one cycle: at most a few are
// applied in a cycle, the rest in the cycles after.
void Chip8052::ApplyPinChanges() {
  constexpr unsigned kMostChangesInACycle = 64;
  unsigned applied = 0;
  for (const PinLevelChange* pending = PendingPinChange();
       pending != nullptr && pending->cycle <= now_ && applied < kMostChangesInACycle;
       pending = PendingPinChange(), ++applied) {
    const PinLevelChange change = *pending;
    if (nextPinChange_ < settings_.pins.size()) ++nextPinChange_;
    else streamedPin_.reset();
    const auto mask = static_cast<std::uint8_t>(1u << change.bit);
    std::uint8_t& level = external_[change.port];
    level = static_cast<std::uint8_t>(change.level ? level | mask : level & ~mask);
  }
  SchedulePinChange();
  nextPinCycle_ = std::max(nextPinCycle_, now_ + 1);
  PinsMayHaveChanged();
  UpdateRunState();
}

void Chip8052::PinsMayHaveChanged() {
  const std::uint8_t p1 = PinLevels(1);
  const std::uint8_t p3 = PinLevels(3);
  const std::uint8_t was1 = lastPins_[1];
  const std::uint8_t was3 = lastPins_[3];
  lastPins_[1] = p1;
  lastPins_[3] = p3;
  const std::uint8_t tcon = Sfr(sfr::kTcon);
  struct External {
    std::uint8_t pin, flag, edgeMode;
  };
  for (const External input : {External{bits::kInt0, bits::kIe0, bits::kIt0},
                               External{bits::kInt1, bits::kIe1, bits::kIt1}}) {
    if ((tcon & input.edgeMode) != 0) {
      if (Fell(was3, p3, input.pin)) SetFlag(sfr::kTcon, input.flag);
    } else if ((p3 & input.pin) == 0) {
      SetFlag(sfr::kTcon, input.flag);
    } else if ((was3 & input.pin) == 0) {
      ClearFlag(sfr::kTcon, input.flag);
    }
  }
  const std::uint8_t tmod = Sfr(sfr::kTmod);
  if (timer0On_ && (tmod & bits::kCounter) != 0 && Fell(was3, p3, bits::kT0)) CountTimer0();
  if (timer1On_ && (tmod & (bits::kCounter << 4)) != 0 && Fell(was3, p3, bits::kT1))
    CountTimer1();
  const std::uint8_t t2con = Sfr(sfr::kT2con);
  if ((t2con & bits::kTr2) != 0 && (t2con & bits::kCt2) != 0 && Fell(was1, p1, bits::kT2))
    CountTimer2(1);
  if ((t2con & bits::kExen2) != 0 && Fell(was1, p1, bits::kT2ex)) Timer2External();
  if (((was3 ^ p3) & (bits::kInt0 | bits::kInt1)) != 0) UpdateRunState();
}

}  // namespace sim
