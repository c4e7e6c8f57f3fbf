/*
 * Text and length both come from the form strings in kOpcodeRows: FormOf picks the form for an
 * opcode, LengthOfForm reads the length off its placeholders, and Disassemble copies the form
 * while OperandWriter turns placeholders into numbers. The writer works on the instruction being
 * built, so writing a jump operand also fills in its target. The length has to be set first, as
 * relative and 11-bit jumps count from the next instruction.
 */
#include "core/disassembly/disassembler.h"

#include <cstdio>
#include <string_view>

#include "core/disassembly/instruction_forms.h"

namespace core {
namespace {

constexpr std::array<std::string_view, 10> kRegisterOperands = {"@R0", "@R1", "R0", "R1", "R2",
                                                                "R3",  "R4",  "R5", "R6", "R7"};

std::string_view FormOf(std::uint8_t opcode) {
  const OpcodeRow& row = kOpcodeRows[opcode >> 4];
  const unsigned column = opcode & 0x0F;
  if (column < 6) return row.first[column];
  return column < 8 ? row.indirect : row.registers;
}

// Intel hex: a leading 0 where the number would start with a letter.
std::string HexNumber(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  std::string number = text;
  if (number[0] > '9') number = "0" + number;
  return number + "H";
}

// The bytes the form's placeholders read: the highest digit among them.
std::uint8_t LengthOfForm(std::string_view form) {
  std::uint8_t last = 0;
  for (std::size_t i = 0; i + 2 < form.size(); ++i) {
    if (form[i] != '%' || form[i + 1] == 'n') continue;
    const auto digit = static_cast<std::uint8_t>(form[i + 2] - '0');
    // A word operand ends one byte past its digit: %I1 ends in byte 2, so MOV DPTR takes 3 bytes.
    // A form without digits leaves 0 and takes 1.
    const std::uint8_t end = form[i + 1] == 'I' || form[i + 1] == 'L' ? digit + 1 : digit;
    if (end > last) last = end;
  }
  return static_cast<std::uint8_t>(last + 1);
}

class OperandWriter {
 public:
  explicit OperandWriter(DisassembledInstruction& instruction) : instruction_(instruction) {}

  std::string Operand(char kind, unsigned byteIndex) {
    const std::uint8_t byte = instruction_.bytes[byteIndex];
    const unsigned next = instruction_.address + instruction_.length;
    switch (kind) {
      case 'd': return HexNumber(byte, 2);
      case 'i': return HexNumber(byte, 2);
      case 'b': return HexNumber(byte, 2);
      case 'I': return HexNumber(Word(byteIndex), 4);
      case 'L': return Target(Word(byteIndex));
      // The byte is signed: FEH in a two-byte SJMP at 0100H gives 0102H - 2, a jump to itself.
      // Target cuts the sum to 16 bits.
      case 'r': return Target(next + static_cast<unsigned>(static_cast<std::int8_t>(byte)));
      // The top five bits are those of the next instruction: 61H 34H at 1000H gives 1000H | 300H |
      // 34H = 1334H.
      case 'a': return Target((next & 0xF800u) | ((instruction_.bytes[0] & 0xE0u) << 3) | byte);
      default: return "?";
    }
  }

 private:
  unsigned Word(unsigned byteIndex) const {
    return (unsigned{instruction_.bytes[byteIndex]} << 8) | instruction_.bytes[byteIndex + 1];
  }
  std::string Target(unsigned address) {
    instruction_.target = static_cast<std::uint16_t>(address);
    return HexNumber(*instruction_.target, 4);
  }

  DisassembledInstruction& instruction_;
};

}  // namespace

std::uint8_t InstructionLength(std::uint8_t opcode) { return LengthOfForm(FormOf(opcode)); }

DisassembledInstruction Disassemble(std::uint16_t address, const std::array<std::uint8_t, 3>& bytes) {
  DisassembledInstruction instruction{address, InstructionLength(bytes[0]), bytes, "", {}};
  // The result must not depend on bytes behind the instruction.
  for (std::size_t i = instruction.length; i < instruction.bytes.size(); ++i)
    instruction.bytes[i] = 0;
  const std::uint8_t opcode = bytes[0];
  const std::string_view form = FormOf(opcode);
  const unsigned column = opcode & 0x0F;
  OperandWriter operands(instruction);
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%') {
      instruction.text += form[i];
    } else if (form[i + 1] == 'n') {
      // %n stands only in the forms of columns 6-F, so the index runs from 0 (@R0) to 9 (R7).
      instruction.text += kRegisterOperands[column - 6];
      ++i;
    } else {
      instruction.text += operands.Operand(form[i + 1], static_cast<unsigned>(form[i + 2] - '0'));
      i += 2;
    }
  }
  return instruction;
}

}  // namespace core
