#pragma once
// The instruction operand decoder: from the object bytes of a listing line
// alone it tells which location an operand of the 8051 instruction names and
// whether the instruction writes it. Two 256-entry tables indexed by the
// opcode choose one rule per operand; the target is never touched.
//
// Line layout read (1-based columns): 1-4 the instruction's address, 6-7 the
// opcode, 8-9 the second byte, 10-11 the third. The conversions validate
// nothing, so a short or odd line still decodes to some defined answer.
#include <array>
#include <cstdint>
#include <string_view>

namespace core {

struct TDecodedOperand {
  // 0: the instruction has no operand of that number worth showing.
  std::uint16_t OperandKind = 0;
  // For bits: byte address in the low byte, bit mask in the high byte.
  std::uint16_t OperandAddr = 0;
};

// operandNumber counts from 1 in source order; numbers above 2 give kind 0.
TDecodedOperand DecodeOperand(std::string_view line, std::uint16_t operandNumber);

enum class OperandRule : std::uint8_t {
  None,
  ASource,
  ADestination,
  CarrySource,
  CarryDestination,
  DirectB2Source,
  DirectB2Destination,
  DirectB3Destination,
  BitB2Source,
  BitB2Destination,
  RnSource,
  RnDestination,
  AtRiSource,
  AtRiDestination,
  DptrDestination,
  AtDptrSource,
  AtDptrDestination,
  MovxAtRiSource,
  MovxAtRiDestination,
  MulDivAB,
  AtAPlusPc,
  AtAPlusDptr,
  PushDirectB2,
  PopDirectB2,
};

using OperandRuleTable = std::array<OperandRule, 256>;
extern const OperandRuleTable FirstOperandRules;
extern const OperandRuleTable SecondOperandRules;

}  // namespace core
