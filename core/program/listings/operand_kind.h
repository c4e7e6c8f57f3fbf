#pragma once
// The operand kind word: what an operand of an instruction is and where it
// lives. The instruction operand decoder produces it, the operand value items
// interpret it, and the listing line analyser chooses the items by its group.
#include <cstdint>

namespace core {

namespace operand_kind {

// Bits 0-2: the memory space the operand lives in.
inline constexpr std::uint16_t kSpaceMask = 0x0007;
inline constexpr std::uint16_t kSpaceNone = 0;
inline constexpr std::uint16_t kSpaceAux = 1;
inline constexpr std::uint16_t kSpaceInRamBit = 2;
inline constexpr std::uint16_t kSpaceSfrBit = 3;
inline constexpr std::uint16_t kSpaceNothing = 4;
inline constexpr std::uint16_t kSpaceSfr = 5;
inline constexpr std::uint16_t kSpaceInRam = 6;

// With the internal RAM space: the address is a register number within the
// bank that PSW selects.
inline constexpr std::uint16_t kRegisterRelative = 0x0008;

// Bits 5-7: the value is a pointer; its text adds the byte it points to.
inline constexpr std::uint16_t kPointerMask = 0x00E0;
inline constexpr std::uint16_t kPointsToCode = 0x0020;
inline constexpr std::uint16_t kPointsToInRam = 0x0040;
inline constexpr std::uint16_t kPointsToAux = 0x0080;

// Bits 8-9: size; only 200h makes a word (low byte at the location).
inline constexpr std::uint16_t kSizeMask = 0x0300;
inline constexpr std::uint16_t kSizeWord = 0x0200;
// For a word: the first two typed digits (the high byte) go to location + 1.
inline constexpr std::uint16_t kHighByteFirst = 0x0400;

// Bits 12-14: operands that need more than one item or a computed value.
inline constexpr std::uint16_t kGroupMask = 0x7000;
inline constexpr std::uint16_t kGroupPush = 0x1000;
inline constexpr std::uint16_t kGroupPop = 0x2000;
inline constexpr std::uint16_t kGroupMulDiv = 0x3000;
inline constexpr std::uint16_t kGroupAPlusDptr = 0x4000;
inline constexpr std::uint16_t kGroupAPlusPc = 0x5000;
inline constexpr std::uint16_t kGroupMovxAtRi = 0x6000;

// Bit 15: the instruction writes this operand.
inline constexpr std::uint16_t kDestination = 0x8000;

constexpr std::uint16_t Space(std::uint16_t kind) { return kind & kSpaceMask; }
constexpr std::uint16_t Group(std::uint16_t kind) { return kind & kGroupMask; }
constexpr bool IsWord(std::uint16_t kind) { return (kind & kSizeMask) == kSizeWord; }
constexpr bool IsPointer(std::uint16_t kind) { return (kind & kPointerMask) != 0; }
constexpr bool IsBit(std::uint16_t kind) {
  return Space(kind) == kSpaceInRamBit || Space(kind) == kSpaceSfrBit;
}
constexpr bool IsDestination(std::uint16_t kind) { return (kind & kDestination) != 0; }

}  // namespace operand_kind

}  // namespace core
