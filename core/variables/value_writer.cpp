/*
 * Parses typed text according to the type of the value and stores the resulting bytes through
 * WriteBytes. WriteValue refuses untrusted values first, then branches to the pointer, float or
 * integer path; the writing helpers return an empty string after writing and a reason otherwise.
 * Parsing and range checks come before the write, so refused text leaves memory as it was.
 */
#include "core/variables/value_writer.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "core/variables/program_variables.h"

namespace core {

namespace {

// Third byte of a three-byte pointer, telling which memory the address belongs to. D: and I: share
// one tag.
constexpr std::uint8_t kCodeTag = 0x80;
constexpr std::uint8_t kInternalTag = 0x40;
constexpr std::uint8_t kExternalTag = 0x00;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Accepts 'A' (65), -5, 0x7F (127) and -0x10 (-16). The sign is taken off first because the quotes
// and the hex prefix are looked for at the start of the text.
std::optional<std::int64_t> Integer(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.size() == 3 && text.front() == '\'' && text.back() == '\'') return negative ? -text[1] : text[1];
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be used up: 12ab stops at the a and is refused, as is a number too large
  // for 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<std::int64_t> EnumValue(const TProgramVariables& program, const TCType& type, std::string_view text) {
  const TCEnum* named = type.Tag.empty() ? nullptr : program.Enum(type.Tag);
  if (named == nullptr) return std::nullopt;
  for (const auto& [number, name] : named->Names)
    if (name == text) return number;
  return std::nullopt;
}

bool Fits(const TCType& type, std::int64_t value) {
  const unsigned bits = type.Kind == TCTypeKind::BitField ? type.BitWidth
                        : type.Kind == TCTypeKind::Bit    ? 1
                                                          : type.Size * 8;
  // A shift by 64 or more would be undefined, so wide types leave here. With 8 bits the accepted
  // range is -128 to 255, and 200 goes into a signed char as 0xC8.
  if (bits >= 64) return true;
  const std::int64_t span = std::int64_t{1} << bits;
  // C lets a negative number into an unsigned type and a large one into a
  // signed one as their bit pattern: accept either reading of the bits.
  return value >= -(span / 2) && value < span;
}

std::vector<std::uint8_t> LittleEndian(std::uint64_t raw, std::uint32_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(raw >> (8 * i));
  return bytes;
}

std::string WriteInteger(const TCValue& value, std::int64_t number, TMemoryAccess& memory) {
  if (!Fits(value.Type, number)) return std::to_string(number) + " does not fit " + CTypeName(value.Type);
  if (value.Type.Kind != TCTypeKind::BitField) {
    WriteBytes(value, LittleEndian(static_cast<std::uint64_t>(number), value.Place.IsBit ? 1 : value.Type.Size), memory);
    return "";
  }
  std::uint64_t raw = 0;
  const std::vector<std::uint8_t> old = ReadBytes(value, memory);
  for (std::size_t i = old.size(); i-- > 0;) raw = (raw << 8) | old[i];
  // Only the field's own bits change; its neighbours in the same bytes were read first and are
  // kept. Width 3 at offset 2 gives mask 0x1C, and writing 5 over 0xFF leaves 0xE3 | 0x14 = 0xF7.
  const std::uint64_t mask = ((std::uint64_t{1} << value.Type.BitWidth) - 1) << value.Type.BitOffset;
  raw = (raw & ~mask) | ((static_cast<std::uint64_t>(number) << value.Type.BitOffset) & mask);
  WriteBytes(value, LittleEndian(raw, value.Type.Size), memory);
  return "";
}

std::string WritePointer(const TCValue& value, std::string_view text, TMemoryAccess& memory) {
  std::uint8_t tag = kExternalTag;
  if (text.size() > 2 && text[1] == ':') {
    switch (std::toupper(static_cast<unsigned char>(text[0]))) {
      case 'C': tag = kCodeTag; break;
      case 'X': tag = kExternalTag; break;
      case 'D':
      case 'I': tag = kInternalTag; break;
      default: return std::string(text) + " is no address";
    }
    text.remove_prefix(2);
  }
  const std::optional<std::int64_t> address = Integer(text);
  if (!address || *address < 0 || *address > 0xFFFF) return std::string(text) + " is no address";
  std::vector<std::uint8_t> bytes = LittleEndian(static_cast<std::uint64_t>(*address), value.Type.Size);
  // C:0x1234 becomes 34 12 80. A pointer of another size gets no tag, so there the letter is
  // checked but not stored.
  if (value.Type.Size == 3) bytes[2] = tag;
  WriteBytes(value, bytes, memory);
  return "";
}

std::string WriteFloat(const TCValue& value, std::string_view text, TMemoryAccess& memory) {
  // strtof needs a terminated string, which a view does not promise. The end pointer then shows
  // whether the text was used in full, so 1.5x is refused.
  const std::string copy(text);
  char* end = nullptr;
  const float number = std::strtof(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) return copy + " is no number";
  WriteBytes(value, LittleEndian(std::bit_cast<std::uint32_t>(number), 4), memory);
  return "";
}

}  // namespace

std::string WriteValue(const TProgramVariables& program, const TCValue& value, std::string_view text,
                       TMemoryAccess& memory) {
  if (!value.Untrusted.empty()) return value.Expression + ": " + value.Untrusted;
  text = Trimmed(text);
  const TCType& type = value.Type;
  if (type.Kind == TCTypeKind::Pointer) return WritePointer(value, text, memory);
  if (type.Kind == TCTypeKind::Float) return WriteFloat(value, text, memory);
  if (!type.IsInteger()) return value.Expression + " is " + CTypeName(type) + ": set its parts one by one";
  // Names go first; text that matches none is read as a number, so an enum also takes plain
  // values, named or not.
  std::optional<std::int64_t> number = EnumValue(program, type, text);
  if (!number) number = Integer(text);
  if (!number) return std::string(text) + " is no value for " + CTypeName(type);
  return WriteInteger(value, *number, memory);
}

}  // namespace core
