/*
 * Compares DecodeOperand with a second decoding that is worked out from the source text. Parse
 * splits each fixture line into address, opcode, mnemonic and operands, and Expected turns one
 * operand into the kind and address the decoder should give. The main test does this for three
 * operand positions of each instruction and then requires that all 256 opcodes occurred. A shorter
 * table of fixed examples checks the decoder without this model.
 */
#include "core/program/listings/operand_decoder.h"

#include <gtest/gtest.h>

#include <bitset>
#include <set>
#include <sstream>

#include "tests/frontend/listing/fixture_lines.h"


namespace {

// The expected decoding is derived from the assembler's source text of each
// instruction (what it names and what the MCS-51 instruction writes), not
// from the opcode, so the decoder's tables are checked against the encodings
// that sdas8051 produced for every opcode.
struct Instruction {
  std::string line;
  std::uint16_t address;
  std::uint8_t opcode;
  std::string mnemonic;
  std::vector<std::string> operands;
};

// Removes spaces only. A text of nothing but spaces gives an empty string, and the early return
// keeps npos out of substr.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Relies on fixed columns: four address digits, the opcode at index 5 and the source from index
// 29. The first word there must be the mnemonic, so a label would be mistaken for it. Digits that
// are not hexadecimal make stoul throw.
Instruction Parse(const std::string& line) {
  Instruction instruction{line,
                          static_cast<std::uint16_t>(std::stoul(line.substr(0, 4), nullptr, 16)),
                          static_cast<std::uint8_t>(std::stoul(line.substr(5, 2), nullptr, 16)),
                          {},
                          {}};
  std::istringstream source(line.substr(29));
  source >> instruction.mnemonic;
  std::string rest;
  std::getline(source, rest);
  std::stringstream operands(rest);
  // An empty rest yields no operand, so an instruction without operands keeps an empty vector.
  for (std::string operand; std::getline(operands, operand, ',');)
    instruction.operands.push_back(Trim(operand));
  return instruction;
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (text == word) return true;
  return false;
}

// Drops a leading slash and the last character, which is the radix suffix: "/0D7H" becomes 0D7 and
// gives D7h. The text must not be empty.
std::uint8_t Number(std::string text) {
  if (text[0] == '/') text.erase(0, 1);
  return static_cast<std::uint8_t>(std::stoul(text.substr(0, text.size() - 1), nullptr, 16));
}

// The exchange instructions write both operands, the others listed here their first. PUSH and CJNE
// are absent because they only read theirs.
bool WritesOperand(const Instruction& in, std::size_t index) {
  if (in.mnemonic == "XCH" || in.mnemonic == "XCHD") return true;
  return index == 0 && IsOneOf(in.mnemonic, {"INC", "DEC",  "ADD",  "ADDC", "SUBB", "ORL", "ANL", "XRL",
                                             "MOV", "MOVC", "MOVX", "RR",   "RRC",  "RL",  "RLC", "CLR",
                                             "CPL", "SETB", "SWAP", "DA",   "DJNZ", "JBC", "POP"});
}

bool IsBitOperand(const Instruction& in, std::size_t index) {
  if (IsOneOf(in.mnemonic, {"SETB", "CLR", "CPL", "JB", "JNB", "JBC"})) return index == 0;
  // In these two-operand forms the operand is a bit when the other one is C. The index must be 0
  // or 1, or the subtraction wraps; Expected returns before this for higher ones.
  if (IsOneOf(in.mnemonic, {"ANL", "ORL", "MOV"}) && in.operands.size() == 2)
    return in.operands[1 - index] == "C";
  return false;
}

// Jump targets: the last operand of a conditional jump, or the only one of
// an unconditional jump or call.
bool IsJumpTarget(const Instruction& in, std::size_t index) {
  if (IsOneOf(in.mnemonic, {"AJMP", "ACALL", "LJMP", "LCALL", "SJMP", "JC", "JNC", "JZ", "JNZ"}))
    return in.operands[index] != "@A+DPTR";
  return IsOneOf(in.mnemonic, {"CJNE", "DJNZ", "JB", "JNB", "JBC"}) && index == in.operands.size() - 1;
}

// Special spellings are tested before Number, which can only read numeric operands. An operand
// without a decoding has kind 0 and the instruction's own address.
core::TDecodedOperand Expected(const Instruction& in, std::size_t index) {
  const core::TDecodedOperand none{0, in.address};
  // The bounds check has to stand before IsJumpTarget, which indexes the operands.
  if (in.mnemonic == "DB" || index >= in.operands.size() || index >= 2 || IsJumpTarget(in, index))
    return none;
  const std::string& op = in.operands[index];
  // The top bit of the kind marks an operand that the instruction writes, so A is 0x8105 when
  // written and 0x0105 when read.
  const std::uint16_t written = WritesOperand(in, index) ? 0x8000 : 0;
  const bool movx = in.mnemonic == "MOVX";
  if (op[0] == '#') return none;
  if (op == "AB") return {0x3000, in.address};
  if (op == "A") return {static_cast<std::uint16_t>(0x0105 | written), 0xE0};
  // The carry is bit 7 of the byte at D0h, hence the mask 80h in the high half of the address.
  if (op == "C") return {static_cast<std::uint16_t>(0x0103 | written), 0x80D0};
  if (op == "DPTR") return {static_cast<std::uint16_t>(0x0605 | written), 0x82};
  if (op == "@DPTR") return {static_cast<std::uint16_t>(0x0685 | written), 0x82};
  if (op == "@A+DPTR") return {0x4225, in.address};
  if (op == "@A+PC") return {0x5225, in.address};
  if (op == "@R0" || op == "@R1") {
    // MOVX through R0 or R1 reaches external memory, so it has another kind than internal indirect
    // access. The address is the register's number.
    const std::uint16_t kind = movx ? 0x628E : 0x014E;
    return {static_cast<std::uint16_t>(kind | written), static_cast<std::uint16_t>(op[2] - '0')};
  }
  if (op.size() == 2 && op[0] == 'R')
    return {static_cast<std::uint16_t>(0x010E | written), static_cast<std::uint16_t>(op[1] - '0')};
  const std::uint8_t value = Number(op);
  if (IsBitOperand(in, index)) {
    const bool sfr = value >= 0x80;
    // Bits below 80h lie in the bytes from 20h on, eight to a byte; higher ones belong to the SFR
    // whose address is the number with its low three bits cleared. So 0Fh gives byte 21h with mask
    // 80h, or 0x8021, and D7h gives 0x80D0.
    const std::uint16_t byte = sfr ? (value & 0xF8) : 0x20 + value / 8;
    return {static_cast<std::uint16_t>((sfr ? 0x0103 : 0x0102) | (op[0] == '/' ? 0 : written)),
            static_cast<std::uint16_t>(byte | (1u << (value % 8)) << 8)};
  }
  // Direct addresses from 80h up are SFRs. POP 30H gives 0x0106 with the write bit and 0x2000,
  // together 0xA106.
  std::uint16_t kind = static_cast<std::uint16_t>((value >= 0x80 ? 0x0105 : 0x0106) | written);
  if (in.mnemonic == "PUSH") kind |= 0x1000;
  if (in.mnemonic == "POP") kind |= 0x2000;
  return {kind, value};
}

std::vector<Instruction> EveryOpcode() {
  std::vector<Instruction> instructions;
  // Headings and empty lines are skipped by their first character. The cast is needed because
  // isxdigit is undefined for negative values.
  for (const std::string& line : ReadFixtureLines("tests/fixtures/frontend/mcs51_opcodes.lst"))
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])))
      instructions.push_back(Parse(line));
  return instructions;
}

TEST(OperandDecoder, AgreesWithTheAssembledEncodingOfEveryOpcode) {
  const std::vector<Instruction> instructions = EveryOpcode();
  std::bitset<256> seen;
  for (const Instruction& in : instructions) {
    seen.set(in.opcode);
    // The decoder counts operands from 1, Expected from 0. The third position must decode to
    // nothing, even for CJNE, where it is the jump target.
    for (std::uint16_t number = 1; number <= 3; ++number) {
      SCOPED_TRACE(in.line + " operand " + std::to_string(number));
      const core::TDecodedOperand expected = Expected(in, number - 1u);
      const core::TDecodedOperand decoded = core::DecodeOperand(in.line, number);
      EXPECT_EQ(decoded.OperandKind, expected.OperandKind);
      EXPECT_EQ(decoded.OperandAddr, expected.OperandAddr);
    }
  }
  // Without this check, a fixture that lost some lines would still pass.
  EXPECT_TRUE(seen.all()) << "opcodes missing from the fixture: " << (~seen).count();
}

TEST(OperandDecoder, DecodesTheDocumentedExamples) {
  struct Case {
    const char* line;
    std::uint16_t number;
    std::uint16_t kind;
    std::uint16_t addr;
  };
  // These lines have no source text, so address and object digits are enough for the decoder. The
  // empty line is expected to decode as a written accumulator.
  const Case cases[] = {
      {"0010 E508", 1, 0x8105, 0x00E0},   {"0010 E508", 2, 0x0106, 0x0008},
      {"0000 8590A0", 1, 0x8105, 0x00A0}, {"0000 8590A0", 2, 0x0105, 0x0090},
      {"0000 D2D7", 1, 0x8103, 0x80D0},   {"0000 D20F", 1, 0x8102, 0x8021},
      {"0123 A4", 1, 0x3000, 0x0123},     {"0000 E508", 3, 0x0000, 0x0000},
      {"0200 C0E0", 1, 0x1105, 0x00E0},   {"0200 D030", 1, 0xA106, 0x0030},
      {"0300 7412", 2, 0x0000, 0x0300},   {"", 1, 0x0105 | 0x8000, 0x00E0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " operand " + std::to_string(c.number));
    const core::TDecodedOperand decoded = core::DecodeOperand(c.line, c.number);
    EXPECT_EQ(decoded.OperandKind, c.kind);
    EXPECT_EQ(decoded.OperandAddr, c.addr);
  }
}

}  // namespace
