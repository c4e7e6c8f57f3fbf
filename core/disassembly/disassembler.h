#pragma once
// Turns code bytes into 8051 assembler text, one instruction at a time,
// with numbers written the Intel way (0E0H, 1234H) and the address a jump
// or call goes to.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

struct DisassembledInstruction {
  std::uint16_t address = 0;
  std::uint8_t length = 1;
  std::array<std::uint8_t, 3> bytes{};  // the first `length` are the instruction's
  std::string text;                     // "MOV A,#12H"
  std::optional<std::uint16_t> target;  // where a jump, branch or call goes
};

// How many bytes the instruction with this opcode occupies.
std::uint8_t InstructionLength(std::uint8_t opcode);

// The instruction at `address` whose bytes start with bytes[0] (bytes past
// its length are not looked at).
DisassembledInstruction Disassemble(std::uint16_t address, const std::array<std::uint8_t, 3>& bytes);

}  // namespace core
