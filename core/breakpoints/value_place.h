#pragma once
// Where a value a break condition reads lives in the chip: a byte, a word
// (its low byte first, as DPL before DPH and as SDCC stores an int) or one
// bit of a byte.
#include <cstdint>

namespace core {

enum class TMemorySpace : std::uint8_t {
  Direct,    // internal RAM below 80h, the SFRs from 80h
  Indirect,  // internal RAM 00h-FFh
  External,  // external RAM
  Code,      // code memory
  Register,  // R0-R7 of the bank PSW selects: the address is the number
};

struct TValuePlace {
  TMemorySpace Space = TMemorySpace::Direct;
  std::uint16_t Address = 0;
  std::uint8_t Width = 1;    // bytes: 1 or 2
  std::uint8_t BitMask = 0;  // non-zero: that bit of the byte, as 0 or 1
};

}  // namespace core
