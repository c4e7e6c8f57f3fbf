// The disassembler against the data sheet's forms, and its lengths against
// the instruction core's table.
#include <gtest/gtest.h>

#include <vector>

#include "core/disassembly/disassembler.h"
#include "sim/instruction_tables.h"

namespace core {
namespace {

// Checks the disassembler in two ways: its instruction lengths against the simulator's table for
// all 256 opcodes, and its text and jump targets against hand-written cases. The lengths matter
// for the targets too, since relative jumps count from the address after the instruction. A last
// test covers what happens to bytes that follow a short instruction.
TEST(DisassemblerTest, LengthsAgreeWithTheInstructionCore) {
  // The counter is wider than a byte, because an 8-bit one would wrap to 0 and never end the loop.
  for (unsigned opcode = 0; opcode < 256; ++opcode)
    EXPECT_EQ(InstructionLength(static_cast<std::uint8_t>(opcode)), sim::kInstructionLengths[opcode])
        << std::hex << opcode;
}

TEST(DisassemblerTest, WritesTheDataSheetForms) {
  struct Case {
    std::uint16_t address;
    // Shorter lists are filled up with zeros.
    std::array<std::uint8_t, 3> bytes;
    const char* text;
    std::optional<std::uint16_t> target;
  };
  // SJMP at 0100H with offset FEH goes to 0100H + 2 - 2, that is to itself. AJMP takes its upper
  // three address bits from the opcode: E1H gives 7, and with FFH in the page at 1000H that makes
  // 17FFH. Hex numbers that begin with a letter get a leading 0.
  const std::vector<Case> cases = {
      {0x0000, {0x00}, "NOP", {}},
      {0x0000, {0x02, 0x01, 0x23}, "LJMP 0123H", 0x0123},
      {0x07FE, {0x11, 0x45}, "ACALL 0845H", 0x0845},  // the page of the next instruction
      {0x1000, {0xE1, 0xFF}, "AJMP 17FFH", 0x17FF},
      {0x0100, {0x80, 0xFE}, "SJMP 0100H", 0x0100},
      {0x0010, {0x40, 0x80}, "JC 0FF92H", 0xFF92},  // wraps below 0
      {0x0000, {0x74, 0xE0}, "MOV A,#0E0H", {}},
      {0x0000, {0x75, 0x90, 0xFF}, "MOV 90H,#0FFH", {}},
      {0x0000, {0x85, 0x30, 0x40}, "MOV 40H,30H", {}},  // source byte first
      {0x0000, {0x90, 0x12, 0x34}, "MOV DPTR,#1234H", {}},
      {0x0200, {0x20, 0x90, 0x03}, "JB 90H,0206H", 0x0206},
      {0x0000, {0xA0, 0x07}, "ORL C,/07H", {}},
      {0x0300, {0xB4, 0x0D, 0xFD}, "CJNE A,#0DH,0300H", 0x0300},
      {0x0300, {0xB7, 0x01, 0x00}, "CJNE @R1,#01H,0303H", 0x0303},
      {0x0000, {0x78, 0x7F}, "MOV R0,#7FH", {}},
      {0x0000, {0xA6, 0x20}, "MOV @R0,20H", {}},
      {0x0000, {0x8F, 0xF0}, "MOV 0F0H,R7", {}},
      {0x0000, {0xD6}, "XCHD A,@R0", {}},
      {0x0010, {0xDA, 0xFE}, "DJNZ R2,0010H", 0x0010},
      {0x0010, {0xD5, 0x30, 0xFD}, "DJNZ 30H,0010H", 0x0010},
      {0x0000, {0xE2}, "MOVX A,@R0", {}},
      {0x0000, {0xF0}, "MOVX @DPTR,A", {}},
      {0x0000, {0x93}, "MOVC A,@A+DPTR", {}},
      {0x0000, {0x73}, "JMP @A+DPTR", {}},
      {0x0000, {0xA5}, "DB 0A5H", {}},
      {0x0000, {0xFF}, "MOV R7,A", {}},
  };
  for (const Case& c : cases) {
    const DisassembledInstruction instruction = Disassemble(c.address, c.bytes);
    EXPECT_EQ(instruction.text, c.text);
    // An empty target has to match as well, so JMP @A+DPTR, whose destination depends on
    // registers, must report none.
    EXPECT_EQ(instruction.target, c.target) << c.text;
  }
}

TEST(DisassemblerTest, KeepsOnlyTheInstructionsOwnBytes) {
  // E4H is a one-byte instruction, so the 12H and 34H behind it belong to the next one and come
  // back as zeros.
  const DisassembledInstruction instruction = Disassemble(0, {0xE4, 0x12, 0x34});
  EXPECT_EQ(instruction.length, 1);
  EXPECT_EQ(instruction.bytes, (std::array<std::uint8_t, 3>{0xE4, 0, 0}));
}

}  // namespace
}  // namespace core
