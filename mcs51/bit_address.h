#pragma once
// Where a bit address lives: 00h-7Fh are the bits of RAM bytes 20h-2Fh, from
// 80h on the bits of the SFRs whose address is a multiple of 8.
#include <cstdint>

namespace mcs51 {

struct BitPlace {
  std::uint8_t byte;  // direct address of the byte that holds the bit
  std::uint8_t mask;  // the bit within that byte
};

constexpr bool IsSfrBit(std::uint8_t bitAddress) { return bitAddress >= 0x80; }

constexpr BitPlace PlaceOfBit(std::uint8_t bitAddress) {
  const auto byte = static_cast<std::uint8_t>(
      IsSfrBit(bitAddress) ? bitAddress & 0xF8 : 0x20 + (bitAddress >> 3));
  return {byte, static_cast<std::uint8_t>(1u << (bitAddress & 7))};
}

}  // namespace mcs51
