#pragma once
// Per-opcode facts of the MCS-51 instruction set that every layer may read:
// how many bytes an instruction occupies, and whether it may send the
// program anywhere but to the instruction after it.
#include <array>
#include <cstdint>

namespace mcs51 {

// Bytes each instruction occupies (opcode and operands), indexed by the
// opcode byte.
inline constexpr std::array<std::uint8_t, 256> kInstructionLengths = {
    // x0 x1 x2 x3 x4 x5 x6 x7 x8 x9 xA xB xC xD xE xF
    1, 2, 3, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x
    3, 2, 3, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 1x
    3, 2, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 2x
    3, 2, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 3x
    2, 2, 2, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 4x
    2, 2, 2, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 5x
    2, 2, 2, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 6x
    2, 2, 2, 1, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // 7x
    2, 2, 2, 1, 1, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // 8x
    3, 2, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 9x
    2, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // Ax
    2, 2, 2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // Bx
    2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // Cx
    2, 2, 2, 1, 1, 3, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2,  // Dx
    1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // Ex
    1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // Fx
};

// Jumps, conditional branches, calls and returns: AJMP, ACALL, LJMP, LCALL,
// SJMP, JMP @A+DPTR, RET, RETI, JC, JNC, JZ, JNZ, JB, JNB, JBC, CJNE, DJNZ.
constexpr bool TransfersControl(std::uint8_t opcode) {
  if ((opcode & 0x0F) == 0x01) return true;  // AJMP and ACALL
  switch (opcode) {
    case 0x02: case 0x12: case 0x80: case 0x73: case 0x22: case 0x32:
    case 0x40: case 0x50: case 0x60: case 0x70: case 0x20: case 0x30: case 0x10:
    case 0xD5:
      return true;
    default:
      return (opcode >= 0xB4 && opcode <= 0xBF) || (opcode >= 0xD8 && opcode <= 0xDF);
  }
}

}  // namespace mcs51
