#include "core/program/listings/operand_analyser.h"

#include <array>

#include "core/program/listings/operand_decoder.h"
#include "core/program/listings/operand_kind.h"
#include "core/program/listings/token_scanner.h"
#include "mcs51/sfr_addresses.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

constexpr std::size_t kSourceColumn = 30;
constexpr std::size_t kSourceWidth = 100;
constexpr std::size_t kDecodedColumns = 13;
// 0-based index of the object-byte column (column 6).
constexpr std::size_t kObjectColumn = 5;

constexpr std::uint16_t kMulDivRegisterKind = 0xB105;
constexpr std::uint16_t kStackPointerKind = 0x8105;

// The source statement without its comment.
std::string SourceStatement(const std::string& text) {
  if (text.size() < kSourceColumn) return {};
  std::string source = text.substr(kSourceColumn - 1, kSourceWidth);
  const std::size_t comment = source.find(';');
  if (comment != std::string::npos) source.resize(comment);
  return source;
}

bool IsDataDirective(const std::string& mnemonic) {
  static constexpr std::array<std::string_view, 4> directives = {"DB", "DW", "ORG", "DS"};
  for (std::string_view directive : directives)
    if (mnemonic == directive) return true;
  return false;
}

// The mnemonic of the statement; the scan position is left just after it.
// A label stands in the label column or ends in a colon.
std::string Mnemonic(const std::string& source) {
  std::string word = ExtractToken(source);
  const std::size_t end = TokenPos - 1;  // 0-based, just after the word
  const bool label = !word.empty() && (end == word.size() || (end < source.size() && source[end] == ':'));
  if (label) word = NextToken(source);
  return word;
}

bool IsMacroCall(const std::string& source, const std::string& mnemonic) {
  const std::size_t at = source.find(mnemonic[0]);
  return at != std::string::npos && at > 0 && source[at - 1] == '%';
}

// Operands end before the next comma; the blanks that pad one up to its
// comment are not part of its name.
std::string NextOperand(const std::string& source) {
  std::string operand = NextItem(source);
  operand.erase(operand.find_last_not_of(' ') + 1);
  return operand;
}

bool HasObjectBytes(const std::string& text) {
  return text.size() > kObjectColumn && text[kObjectColumn] != ' ';
}

void AddItems(std::vector<TOperandItem>& items, const std::string& operand, TDecodedOperand decoded) {
  const std::uint16_t kind = decoded.OperandKind;
  switch (operand_kind::Group(kind)) {
    case operand_kind::kGroupPush:
    case operand_kind::kGroupPop:
      items.emplace_back(operand + "=", kind, decoded.OperandAddr);
      items.emplace_back("SP=", kStackPointerKind, mcs51::sfr::kSp);
      break;
    case operand_kind::kGroupMulDiv:
      items.emplace_back("A=", kMulDivRegisterKind, mcs51::sfr::kAcc);
      items.emplace_back("B=", kMulDivRegisterKind, mcs51::sfr::kB);
      break;
    case operand_kind::kGroupMovxAtRi:
      items.emplace_back("(P2+" + operand + ")=", kind, decoded.OperandAddr);
      break;
    default: items.emplace_back(operand + "=", kind, decoded.OperandAddr); break;
  }
}

void AnalyseLine(TListingLine& line) {
  if (!line.IsCode() || !HasObjectBytes(line.Text)) return;
  const std::string source = SourceStatement(line.Text);
  const std::string mnemonic = Mnemonic(source);
  if (mnemonic.empty() || IsMacroCall(source, mnemonic) || IsDataDirective(mcs51::UpperCase(mnemonic))) return;
  std::string operand = NextOperand(source);
  const std::string_view decoded = std::string_view(line.Text).substr(0, kDecodedColumns);
  if (operand.empty() || DecodeOperand(decoded, 1).OperandKind == 0) return;
  std::vector<TOperandItem>& items = line.Operands.emplace();
  items.reserve(3);
  for (std::uint16_t number = 1; !operand.empty(); ++number) {
    const TDecodedOperand operandAt = DecodeOperand(decoded, number);
    if (operandAt.OperandKind != 0) AddItems(items, operand, operandAt);
    operand = NextOperand(source);
  }
}

}  // namespace

void AnalyseOperands(std::vector<TListingLine>& lines) {
  for (TListingLine& line : lines) AnalyseLine(line);
}

}  // namespace core
