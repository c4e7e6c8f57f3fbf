#include "core/program/listings/operand_decoder.h"

#include <initializer_list>

#include "core/program/listings/operand_kind.h"
#include "mcs51/bit_address.h"
#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"

namespace core {

namespace {

using R = OperandRule;

// A bit operand's address: its mask in the high byte, its byte in the low one.
constexpr std::uint16_t kCarryBit = mcs51::psw::kCy * 0x100 + mcs51::sfr::kPsw;

struct OpcodeRange {
  std::uint8_t first;
  std::uint8_t last;
};

struct TableRow {
  std::initializer_list<OpcodeRange> opcodes;
  OperandRule first;
  OperandRule second;
};

// One row per group of opcodes sharing their operand rules, in the order of
// the MCS-51 opcode map's families. Opcodes that no row names (jumps, calls,
// returns, NOP, the reserved A5h) keep the rule None for both operands.
// Choices beyond the plain encodings: MOV direct,direct (85h) names its
// destination, the third byte, first; JC/JNC/JZ/JNZ and the jumps show no
// operand; CJNE shows its register as a source, DJNZ its counter as a
// destination.
OperandRuleTable BuildTable(bool second) {
  const std::initializer_list<TableRow> rows = {
      {{{0x03, 0x04}, {0x13, 0x14}, {0x23, 0x24}, {0x33, 0x34}, {0x44, 0x44}, {0x54, 0x54},
        {0x64, 0x64}, {0x74, 0x74}, {0x94, 0x94}, {0xC4, 0xC4}, {0xD4, 0xD4}, {0xE4, 0xE4},
        {0xF4, 0xF4}},
       R::ADestination, R::None},
      {{{0x05, 0x05}, {0x15, 0x15}, {0x43, 0x43}, {0x53, 0x53}, {0x63, 0x63}, {0x75, 0x75},
        {0xD5, 0xD5}},
       R::DirectB2Destination, R::None},
      {{{0x06, 0x07}, {0x16, 0x17}, {0x76, 0x77}}, R::AtRiDestination, R::None},
      {{{0x08, 0x0F}, {0x18, 0x1F}, {0x78, 0x7F}, {0xD8, 0xDF}}, R::RnDestination, R::None},
      {{{0x10, 0x10}, {0xB2, 0xB2}, {0xC2, 0xC2}, {0xD2, 0xD2}}, R::BitB2Destination, R::None},
      {{{0x20, 0x20}, {0x30, 0x30}}, R::BitB2Source, R::None},
      {{{0x25, 0x25}, {0x35, 0x35}, {0x45, 0x45}, {0x55, 0x55}, {0x65, 0x65}, {0x95, 0x95},
        {0xE5, 0xE5}},
       R::ADestination, R::DirectB2Source},
      {{{0x26, 0x27}, {0x36, 0x37}, {0x46, 0x47}, {0x56, 0x57}, {0x66, 0x67}, {0x96, 0x97},
        {0xE6, 0xE7}},
       R::ADestination, R::AtRiSource},
      {{{0x28, 0x2F}, {0x38, 0x3F}, {0x48, 0x4F}, {0x58, 0x5F}, {0x68, 0x6F}, {0x98, 0x9F},
        {0xE8, 0xEF}},
       R::ADestination, R::RnSource},
      {{{0x42, 0x42}, {0x52, 0x52}, {0x62, 0x62}, {0xF5, 0xF5}}, R::DirectB2Destination,
       R::ASource},
      {{{0x72, 0x72}, {0x82, 0x82}, {0xA0, 0xA0}, {0xA2, 0xA2}, {0xB0, 0xB0}},
       R::CarryDestination, R::BitB2Source},
      {{{0x73, 0x73}}, R::AtAPlusDptr, R::None},
      {{{0x83, 0x83}}, R::ADestination, R::AtAPlusPc},
      {{{0x84, 0x84}, {0xA4, 0xA4}}, R::MulDivAB, R::None},
      {{{0x85, 0x85}}, R::DirectB3Destination, R::DirectB2Source},
      {{{0x86, 0x87}}, R::DirectB2Destination, R::AtRiSource},
      {{{0x88, 0x8F}}, R::DirectB2Destination, R::RnSource},
      {{{0x90, 0x90}, {0xA3, 0xA3}}, R::DptrDestination, R::None},
      {{{0x92, 0x92}}, R::BitB2Destination, R::CarrySource},
      {{{0x93, 0x93}}, R::ADestination, R::AtAPlusDptr},
      {{{0xA6, 0xA7}}, R::AtRiDestination, R::DirectB2Source},
      {{{0xA8, 0xAF}}, R::RnDestination, R::DirectB2Source},
      {{{0xB3, 0xB3}, {0xC3, 0xC3}, {0xD3, 0xD3}}, R::CarryDestination, R::None},
      {{{0xB4, 0xB4}}, R::ASource, R::None},
      {{{0xB5, 0xB5}}, R::ASource, R::DirectB2Source},
      {{{0xB6, 0xB7}}, R::AtRiSource, R::None},
      {{{0xB8, 0xBF}}, R::RnSource, R::None},
      {{{0xC0, 0xC0}}, R::PushDirectB2, R::None},
      {{{0xC5, 0xC5}}, R::ADestination, R::DirectB2Destination},
      {{{0xC6, 0xC7}, {0xD6, 0xD7}}, R::ADestination, R::AtRiDestination},
      {{{0xC8, 0xCF}}, R::ADestination, R::RnDestination},
      {{{0xD0, 0xD0}}, R::PopDirectB2, R::None},
      {{{0xE0, 0xE0}}, R::ADestination, R::AtDptrSource},
      {{{0xE2, 0xE3}}, R::ADestination, R::MovxAtRiSource},
      {{{0xF0, 0xF0}}, R::AtDptrDestination, R::ASource},
      {{{0xF2, 0xF3}}, R::MovxAtRiDestination, R::ASource},
      {{{0xF6, 0xF7}}, R::AtRiDestination, R::ASource},
      {{{0xF8, 0xFF}}, R::RnDestination, R::ASource},
  };
  OperandRuleTable table{};
  table.fill(R::None);
  for (const TableRow& row : rows)
    for (const OpcodeRange& range : row.opcodes)
      for (unsigned opcode = range.first; opcode <= range.last; ++opcode)
        table[opcode] = second ? row.second : row.first;
  return table;
}

std::string_view Columns(std::string_view line, std::size_t firstColumn) {
  return firstColumn <= line.size() ? line.substr(firstColumn - 1) : std::string_view{};
}

struct InstructionBytes {
  std::uint8_t opcode;
  std::uint8_t b2;
  std::uint8_t b3;
};

std::uint16_t ByteAddressKind(std::uint8_t address, bool destination) {
  using namespace operand_kind;
  const std::uint16_t space = address >= 0x80 ? kSpaceSfr : kSpaceInRam;
  return static_cast<std::uint16_t>(0x0100 | space | (destination ? kDestination : 0));
}

TDecodedOperand DirectOperand(std::uint8_t address, bool destination) {
  return {ByteAddressKind(address, destination), address};
}

TDecodedOperand InGroup(std::uint16_t group, TDecodedOperand operand) {
  operand.OperandKind = static_cast<std::uint16_t>(operand.OperandKind | group);
  return operand;
}

TDecodedOperand BitOperand(std::uint8_t bitAddress, bool destination) {
  using namespace operand_kind;
  const mcs51::BitPlace place = mcs51::PlaceOfBit(bitAddress);
  const std::uint16_t kind = 0x0100 | (mcs51::IsSfrBit(bitAddress) ? kSpaceSfrBit : kSpaceInRamBit) |
                             (destination ? kDestination : 0);
  return {kind, static_cast<std::uint16_t>(place.byte + 0x100 * place.mask)};
}

TDecodedOperand Apply(OperandRule rule, const InstructionBytes& bytes, std::uint16_t lineAddress) {
  const std::uint16_t rn = bytes.opcode & 7;
  const std::uint16_t ri = bytes.opcode & 1;
  switch (rule) {
    case R::None: return {0x0000, lineAddress};
    case R::ASource: return {0x0105, mcs51::sfr::kAcc};
    case R::ADestination: return {0x8105, mcs51::sfr::kAcc};
    case R::CarrySource: return {0x0103, kCarryBit};
    case R::CarryDestination: return {0x8103, kCarryBit};
    case R::DirectB2Source: return DirectOperand(bytes.b2, false);
    case R::DirectB2Destination: return DirectOperand(bytes.b2, true);
    case R::DirectB3Destination: return DirectOperand(bytes.b3, true);
    case R::BitB2Source: return BitOperand(bytes.b2, false);
    case R::BitB2Destination: return BitOperand(bytes.b2, true);
    case R::RnSource: return {0x010E, rn};
    case R::RnDestination: return {0x810E, rn};
    case R::AtRiSource: return {0x014E, ri};
    case R::AtRiDestination: return {0x814E, ri};
    case R::DptrDestination: return {0x8605, mcs51::sfr::kDpl};
    case R::AtDptrSource: return {0x0685, mcs51::sfr::kDpl};
    case R::AtDptrDestination: return {0x8685, mcs51::sfr::kDpl};
    case R::MovxAtRiSource: return {0x628E, ri};
    case R::MovxAtRiDestination: return {0xE28E, ri};
    case R::MulDivAB: return {0x3000, lineAddress};
    case R::AtAPlusPc: return {0x5225, lineAddress};
    case R::AtAPlusDptr: return {0x4225, lineAddress};
    case R::PushDirectB2: return InGroup(operand_kind::kGroupPush, DirectOperand(bytes.b2, false));
    case R::PopDirectB2: return InGroup(operand_kind::kGroupPop, DirectOperand(bytes.b2, true));
  }
  return {0x0000, lineAddress};
}

}  // namespace

const OperandRuleTable FirstOperandRules = BuildTable(false);
const OperandRuleTable SecondOperandRules = BuildTable(true);

TDecodedOperand DecodeOperand(std::string_view line, std::uint16_t operandNumber) {
  const std::uint16_t lineAddress = mcs51::HexWord(line);
  const InstructionBytes bytes{mcs51::HexByte(Columns(line, 6)), mcs51::HexByte(Columns(line, 8)),
                               mcs51::HexByte(Columns(line, 10))};
  OperandRule rule = OperandRule::None;
  if (operandNumber == 1) rule = FirstOperandRules[bytes.opcode];
  if (operandNumber == 2) rule = SecondOperandRules[bytes.opcode];
  return Apply(rule, bytes, lineAddress);
}

}  // namespace core
