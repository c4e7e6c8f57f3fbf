// Timers 0, 1 and 2: one count each.
#include "sim/peripherals/chip_8052.h"

namespace sim {

namespace {

// One count of an 8051 timer in mode 0, 1 or 2 on its TL/TH pair; true on
// overflow. In mode 0 TL's low five bits are a prescaler below TH; its top
// three bits stay as they are.
bool CountTimer(std::uint8_t mode, std::uint8_t& low, std::uint8_t& high) {
  switch (mode) {
    case 0: {
      const auto prescaler = static_cast<std::uint8_t>((low + 1) & 0x1F);
      low = static_cast<std::uint8_t>((low & 0xE0) | prescaler);
      return prescaler == 0 && ++high == 0;
    }
    case 1:
      return ++low == 0 && ++high == 0;
    case 2:
      if (++low != 0) return false;
      low = high;
      return true;
    default:  // mode 3 of timer 0: TL0 alone
      return ++low == 0;
  }
}

}  // namespace

void Chip8052::CountTimer0() {
  if (CountTimer(Sfr(sfr::kTmod) & bits::kModeMask, Sfr(sfr::kTl0), Sfr(sfr::kTh0)))
    SetFlag(sfr::kTcon, bits::kTf0);
}

void Chip8052::CountTimer0High() {
  if (++Sfr(sfr::kTh0) == 0) SetFlag(sfr::kTcon, bits::kTf1);
}

void Chip8052::CountTimer1() {
  const auto mode = static_cast<std::uint8_t>((Sfr(sfr::kTmod) >> 4) & bits::kModeMask);
  if (CountTimer(mode, Sfr(sfr::kTl1), Sfr(sfr::kTh1))) Timer1Overflow();
}

void Chip8052::Timer1Overflow() {
  // With timer 0 split, TF1 belongs to TH0.
  if ((Sfr(sfr::kTmod) & bits::kModeMask) != 3) SetFlag(sfr::kTcon, bits::kTf1);
  const unsigned mode = SerialMode();
  if (mode != 1 && mode != 3) return;
  if ((Sfr(sfr::kPcon) & bits::kSmod) == 0) {
    timer1Half_ = !timer1Half_;
    if (timer1Half_) return;
  }
  const std::uint8_t t2con = Sfr(sfr::kT2con);
  if ((t2con & bits::kTclk) == 0) TransmitTick();
  if ((t2con & bits::kRclk) == 0) ReceiveTick();
}

void Chip8052::CountTimer2(unsigned counts) {
  std::uint8_t& low = Sfr(sfr::kTl2);
  std::uint8_t& high = Sfr(sfr::kTh2);
  for (unsigned i = 0; i < counts; ++i)
    if (++low == 0 && ++high == 0) Timer2Overflow();
}

void Chip8052::Timer2Overflow() {
  const std::uint8_t t2con = Sfr(sfr::kT2con);
  const bool baudRate = (t2con & (bits::kRclk | bits::kTclk)) != 0;
  if (baudRate || (t2con & bits::kCpRl2) == 0) {
    Sfr(sfr::kTl2) = Sfr(sfr::kRcap2l);
    Sfr(sfr::kTh2) = Sfr(sfr::kRcap2h);
  }
  if (!baudRate) {
    SetFlag(sfr::kT2con, bits::kTf2);
    return;
  }
  const unsigned mode = SerialMode();
  if (mode != 1 && mode != 3) return;
  if ((t2con & bits::kTclk) != 0) TransmitTick();
  if ((t2con & bits::kRclk) != 0) ReceiveTick();
}

// A falling edge on T2EX with EXEN2: capture or reload, and EXF2.
void Chip8052::Timer2External() {
  const std::uint8_t t2con = Sfr(sfr::kT2con);
  const bool baudRate = (t2con & (bits::kRclk | bits::kTclk)) != 0;
  if (!baudRate && (t2con & bits::kCpRl2) != 0) {
    Sfr(sfr::kRcap2l) = Sfr(sfr::kTl2);
    Sfr(sfr::kRcap2h) = Sfr(sfr::kTh2);
  } else if (!baudRate) {
    Sfr(sfr::kTl2) = Sfr(sfr::kRcap2l);
    Sfr(sfr::kTh2) = Sfr(sfr::kRcap2h);
  }
  SetFlag(sfr::kT2con, bits::kExf2);
}

}  // namespace sim
