/*
 * Turns a variable's bytes in simulated memory into display text. The strings of the table entry
 * are parsed on each call: Location gives the space letter, the address and the bit, and
 * Description gives the kind. FormatValue combines them, answers bits and structures early, and
 * otherwise reads items until the dimension or the width is used up. Its item count goes with the
 * text, so that an editor knows how many items to read back.
 */
#include "textdbg/value_format.h"

#include <cctype>

#include "mcs51/hex_text.h"
#include "textdbg/debugger_view.h"

namespace textdbg {
namespace {

// Empty text is refused too, because std::stoul throws when it finds no digit.
bool IsHexText(std::string_view text) {
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
  return !text.empty();
}

// The highest bit comes first: value 5 with 8 digits gives 00000101.
std::string BinaryText(unsigned value, int digits) {
  std::string text;
  for (int bit = digits - 1; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
  return text;
}

std::string ZeroPadded(unsigned value, std::size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// The range ends at 7Ah, the letter z, so braces show as a dot like the control characters.
char Printable(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x7A ? static_cast<char>(byte) : '.';
}

// Internal addresses are cut to 8 bits, so 100h reads byte 00h; the other spaces use the full 16
// bits.
std::uint8_t ReadByte(TarvikMemory& memory, char space, std::uint16_t address) {
  switch (space) {
    case 'D':
      return memory.internal[address & 0xFF];
    case 'X':
      return memory.aux[address];
    default:
      return memory.code[address];
  }
}

// Outside ASC each item ends in a blank, which ItemLimit counts in the item's width. The WORD
// bytes 01h and 02h in DEC give 258, written as "00258 ". For other kinds b1 is ignored.
std::string ItemText(char kind, int displayType, std::uint8_t b0, std::uint8_t b1) {
  if (kind == 'W') {
    const unsigned word = b0 * 256u + b1;
    switch (displayType) {
      case kDec:
        return ZeroPadded(word, 5) + " ";
      case kBin:
        return BinaryText(word, 16) + " ";
      case kAsc:
        return std::string{Printable(b0), Printable(b1)};
      default:
        return mcs51::HexWordText(static_cast<std::uint16_t>(word)) + " ";
    }
  }
  switch (displayType) {
    case kDec:
      return ZeroPadded(b0, 3) + " ";
    case kBin:
      return BinaryText(b0, 8) + " ";
    case kAsc:
      return std::string(1, Printable(b0));
    default:
      return mcs51::HexByteText(b0) + " ";
  }
}

// An odd remainder goes to the right: 5 characters in width 8 get one blank before and two after.
// Text wider than the width is returned uncut.
std::string Centred(std::string_view text, int width) {
  std::string centred;
  if (width > static_cast<int>(text.size()))
    centred.assign(static_cast<std::size_t>(width - static_cast<int>(text.size())) / 2, ' ');
  centred += text;
  if (static_cast<int>(centred.size()) < width)
    centred.resize(static_cast<std::size_t>(width), ' ');
  return centred;
}

}  // namespace

char VariableKind(const TVariable& variable) {
  const std::size_t is = variable.Description.find(" is ");
  // A description without " is " counts as a byte.
  if (is == std::string::npos) return 'B';
  std::size_t at = is + 4;
  while (at < variable.Description.size() && variable.Description[at] == ' ') ++at;
  return at < variable.Description.size()
             ? static_cast<char>(std::toupper(static_cast<unsigned char>(variable.Description[at])))
             : 'B';
}

std::optional<char> VariableSpace(const TVariable& variable) {
  if (variable.Location.empty()) return std::nullopt;
  const char space = variable.Location[0];
  if (space != 'B' && space != 'D' && space != 'X' && space != 'C') return std::nullopt;
  return space;
}

// The digits are characters 2 to 5 of Location. For "X:1000H" with Offset 4, Size 20, Dimension 10
// and ZoomIndex 3 the element size is 2 and the address 1000h + 4 + 6 = 100Ah. Without a dimension
// ZoomIndex is not used.
std::optional<std::uint16_t> VariableAddress(const TVariable& variable) {
  if (!VariableSpace(variable) || variable.Location.size() < 6) return std::nullopt;
  const std::string_view digits = std::string_view(variable.Location).substr(2, 4);
  if (!IsHexText(digits)) return std::nullopt;
  // Four hex digits: the number fits.
  unsigned address = static_cast<unsigned>(std::stoul(std::string(digits), nullptr, 16)) +
                     static_cast<unsigned>(variable.Offset);
  if (variable.Dimension > 0)
    address += static_cast<unsigned>(variable.Size / variable.Dimension) *
               static_cast<unsigned>(variable.ZoomIndex);
  return static_cast<std::uint16_t>(address);
}

std::uint8_t BitMask(const TVariable& variable) {
  const std::string& location = variable.Location;
  if (location.find('.') == std::string::npos || location.size() < 9) return 1;
  // In a location such as "B:0020H.3" index 8 holds the bit number 3, which gives the mask 08h.
  const char digit = location[8];
  return std::isdigit(static_cast<unsigned char>(digit))
             ? static_cast<std::uint8_t>(1u << ((digit - '0') & 7))
             : 1;
}

// One item fewer than the plain division gives: HEX bytes take 3 columns, so width 30 allows 30 /
// 3 - 1 = 9. A narrow width can give zero or less.
int ItemLimit(char kind, int displayType, int width) {
  const bool word = kind == 'W';
  switch (displayType) {
    case kDec:
      return (word ? width / 6 : width / 4) - 1;
    case kBin:
      return (word ? width / 17 : width / 9) - 1;
    case kAsc:
      return word ? width / 2 - 1 : width - 1;
    default:
      return (word ? width / 5 : width / 3) - 1;
  }
}

FormattedValue FormatValue(const TOccurrence* occurrence, int width, int displayType,
                           ModuleTables& tables, TarvikMemory& memory) {
  if (occurrence == nullptr) return {};
  const TVariable& variable = tables.Variable(occurrence->VarIndex);
  const std::optional<std::uint16_t> address = VariableAddress(variable);
  if (!address) return {kUnresolvedText, 0};
  // VariableAddress gives a value only when VariableSpace does, so the dereference has a value.
  const char space = *VariableSpace(variable);
  const char kind = VariableKind(variable);
  if (space == 'B') {
    const bool set = (memory.internal[*address & 0xFF] & BitMask(variable)) != 0;
    return {set ? "1 " : "0 ", 1};
  }
  if (kind == 'S') return {Centred("See each member", width - 1), 1};
  const int limit = ItemLimit(kind, displayType, width);
  const unsigned step = kind == 'W' ? 2 : 1;
  FormattedValue value;
  unsigned offset = 0;
  // The test comes after the first item, so one item is written even for a scalar or when the
  // limit is zero or negative. With Dimension 4 and limit 9 the loop ends after 4 items.
  do {
    const std::uint8_t b0 = ReadByte(memory, space, static_cast<std::uint16_t>(*address + offset));
    const std::uint8_t b1 =
        ReadByte(memory, space, static_cast<std::uint16_t>(*address + offset + 1));
    value.text += ItemText(kind, displayType, b0, b1);
    offset += step;
    ++value.itemCount;
  } while (value.itemCount + 1 <= variable.Dimension && value.itemCount + 1 <= limit);
  return value;
}

}  // namespace textdbg
