#include "core/program/listings/operand_item.h"

#include "core/program/listings/edit_template.h"
#include "core/program/listings/operand_kind.h"
#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "mcs51/upper_case.h"
#include "target/target.h"

namespace core {

using namespace operand_kind;

namespace {

constexpr std::string_view kByteTemplate = "xx";
constexpr std::string_view kWordTemplate = "xxxx";
constexpr std::string_view kBytePointerTemplate = "xx\x1A[xx..]";
constexpr std::string_view kWordPointerTemplate = "xxxx\x1A[xx..]";
constexpr std::string_view kBitTemplate = "b";

std::string_view SpacePrefix(std::uint16_t kind) {
  switch (Space(kind)) {
    case kSpaceAux: return "X:";
    case kSpaceInRamBit:
    case kSpaceSfrBit: return "B:";
    case kSpaceSfr: return "S:";
    case kSpaceInRam: return "D:";
    default: return "";
  }
}

std::string_view TemplateFor(std::uint16_t kind) {
  if (IsBit(kind)) return kBitTemplate;
  if (IsPointer(kind)) return IsWord(kind) ? kWordPointerTemplate : kBytePointerTemplate;
  return IsWord(kind) ? kWordTemplate : kByteTemplate;
}

std::string_view Rest(std::string_view text, std::size_t skip) {
  return skip < text.size() ? text.substr(skip) : std::string_view{};
}

std::uint16_t Word(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint16_t>(low + 256 * high);
}

}  // namespace

TOperandItem::TOperandItem(std::string_view text, std::uint16_t kind, std::uint16_t address)
    : Kind(kind), Addr(address), Template(TemplateFor(kind)) {
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') Name = SpacePrefix(kind);
  Name += text;
}

std::uint16_t TOperandItem::Location(TTarget& target) const {
  if (Space(Kind) != kSpaceInRam) return Addr;
  std::uint16_t location = Addr & 0xFF;
  if (Kind & kRegisterRelative)
    location = static_cast<std::uint16_t>(location + (target.ReadSfr(mcs51::sfr::kPsw) & mcs51::psw::kBank));
  return location;
}

std::uint16_t TOperandItem::ReadValue(TTarget& target) {
  const std::uint16_t location = Location(target);
  const auto next = static_cast<std::uint16_t>(location + 1);
  switch (Space(Kind)) {
    case kSpaceInRam:
      if (Group(Kind) == kGroupMovxAtRi) return Word(target.ReadInRam(location), target.ReadSfr(mcs51::sfr::kP2));
      if (IsWord(Kind)) return Word(target.ReadInRam(location), target.ReadInRam(next));
      return target.ReadInRam(location);
    case kSpaceAux:
      if (IsWord(Kind)) return Word(target.ReadAux(location), target.ReadAux(next));
      return target.ReadAux(location);
    case kSpaceSfr:
      if (Group(Kind) == kGroupAPlusDptr)
        return static_cast<std::uint16_t>(target.ReadSfr(mcs51::sfr::kAcc) +
                                          Word(target.ReadSfr(mcs51::sfr::kDpl), target.ReadSfr(mcs51::sfr::kDph)));
      // The PC that MOVC A,@A+PC adds to is the address after its one byte.
      if (Group(Kind) == kGroupAPlusPc) return static_cast<std::uint16_t>(target.ReadSfr(mcs51::sfr::kAcc) + Addr + 1);
      if (IsWord(Kind)) return Word(target.ReadSfr(location), target.ReadSfr(next));
      return target.ReadSfr(location);
    default:
      // Spaces 4 and 7 are never read: the text shows the last value.
      return Value;
  }
}

std::uint8_t TOperandItem::ReadPointedByte(TTarget& target) const {
  if (Kind & kPointsToCode) return target.ReadCode(Value);
  if (Kind & kPointsToInRam) return target.ReadInRam(Value);
  return target.ReadAux(Value);
}

std::string TOperandItem::ValueText(TTarget& target) {
  if (Space(Kind) == kSpaceNone) return {};
  if (IsBit(Kind)) {
    const auto byte = static_cast<std::uint16_t>(Addr & 0xFF);
    const std::uint8_t value = Space(Kind) == kSpaceInRamBit ? target.ReadInRam(byte) : target.ReadSfr(byte);
    return (value & (Addr >> 8)) ? "1" : "0";
  }
  Value = ReadValue(target);
  std::string text = IsWord(Kind) ? mcs51::HexWordText(Value) : mcs51::HexByteText(static_cast<std::uint8_t>(Value));
  if (IsPointer(Kind)) {
    text += kPointerArrow;
    text += '[' + mcs51::HexByteText(ReadPointedByte(target)) + "..]";
  }
  return text + ' ';
}

bool TOperandItem::Accepts(std::string_view text) const { return MatchesEditTemplate(text, Template); }

void TOperandItem::WriteBit(TTarget& target, std::string_view text) const {
  if (text.empty() || (text[0] != '0' && text[0] != '1')) return;
  const auto byte = static_cast<std::uint16_t>(Addr & 0xFF);
  const auto mask = static_cast<std::uint8_t>(Addr >> 8);
  const bool inRam = Space(Kind) == kSpaceInRamBit;
  std::uint8_t value = inRam ? target.ReadInRam(byte) : target.ReadSfr(byte);
  value = static_cast<std::uint8_t>(text[0] == '1' ? value | mask : value & ~mask);
  if (inRam)
    target.WriteInRam(value, byte);
  else
    target.WriteSfr(value, byte);
}

void TOperandItem::WritePointedByte(TTarget& target, std::string_view text) const {
  const std::uint8_t value = mcs51::HexByte(Rest(text, IsWord(Kind) ? 6 : 4));
  if (Kind & kPointsToInRam)
    target.WriteInRam(value, Value);
  else if (Kind & kPointsToAux)
    target.WriteAux(value, Value);
}

void TOperandItem::WriteAtOffset(TTarget& target, std::uint16_t offset, std::uint8_t value) const {
  std::uint16_t address = static_cast<std::uint16_t>(Addr + offset);
  switch (Space(Kind)) {
    case kSpaceInRam:
      if (Kind & kRegisterRelative)
        address = static_cast<std::uint16_t>(address + (target.ReadSfr(mcs51::sfr::kPsw) & mcs51::psw::kBank));
      target.WriteInRam(value, address);
      break;
    case kSpaceAux: target.WriteAux(value, address); break;
    case kSpaceSfr: target.WriteSfr(value, address); break;
    default: break;
  }
}

void TOperandItem::Write(TTarget& target, std::string_view text) const {
  const std::string typed = mcs51::UpperCase(text);
  if (IsBit(Kind)) return WriteBit(target, typed);
  if (IsPointer(Kind)) return WritePointedByte(target, typed);
  const std::uint8_t first = mcs51::HexByte(typed);
  if (!IsWord(Kind)) return WriteAtOffset(target, 0, first);
  const std::uint8_t second = mcs51::HexByte(Rest(typed, 2));
  const bool highFirst = (Kind & kHighByteFirst) != 0;
  WriteAtOffset(target, highFirst ? 1 : 0, first);
  WriteAtOffset(target, highFirst ? 0 : 1, second);
}

}  // namespace core
