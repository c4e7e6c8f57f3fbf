/*
 * Reads items back out of edited text and writes them to the simulated memory. StoreEditedValue
 * goes through the item numbers, gets each number from EditedItem and stores its one or two bytes
 * before it looks at the next item. EditedItem cuts ASC text by position and the other display
 * types by HexDigitWord. SameBlanks is a separate layout check that StoreEditedValue does not make
 * itself.
 */
#include "textdbg/value_editing.h"

#include <cctype>

#include "textdbg/debugger_view.h"
#include "textdbg/value_format.h"

namespace textdbg {
namespace {

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Testing the limit after each digit keeps the multiplication from overflowing. In base 10 the
// word "1F" is refused, since F counts as 15.
std::optional<std::uint16_t> NumberOf(const std::string& word, int base) {
  unsigned value = 0;
  for (char c : word) {
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    if (digit >= base) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// Each call scans from the start of the text. For "12 0A" and k = 2 it skips past "12" and returns
// "0A"; with k = 3 it returns nothing.
std::optional<std::string> HexDigitWord(std::string_view text, int k) {
  std::size_t at = 0;
  for (int word = 1;; ++word) {
    while (at < text.size() && !IsHexDigit(text[at])) ++at;
    if (at == text.size()) return std::nullopt;
    std::size_t end = at;
    while (end < text.size() && IsHexDigit(text[end])) ++end;
    if (word == k) return std::string(text.substr(at, end - at));
    at = end;
  }
}

std::optional<std::uint16_t> EditedItem(std::string_view text, int k, int displayType, char kind) {
  if (displayType == kAsc) {
    const std::size_t width = kind == 'W' ? 2 : 1;
    // ASC items stand without separators: item 3 of a WORD starts at index (3 - 1) * 2 = 4 and
    // takes characters 4 and 5.
    const std::size_t at = static_cast<std::size_t>(k - 1) * width;
    if (at + width > text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    return static_cast<std::uint16_t>(width == 2 ? byte(0) * 256 + byte(1) : byte(0));
  }
  const std::optional<std::string> word = HexDigitWord(text, k);
  if (!word) return std::nullopt;
  if (displayType == kBin) {
    unsigned value = 0;
    for (char c : *word) value = value * 2 + (c == '1' ? 1 : 0);
    return static_cast<std::uint16_t>(value);
  }
  return NumberOf(*word, displayType == kDec ? 10 : 16);
}

bool SameBlanks(std::string_view edited, std::string_view shown, std::size_t length) {
  const auto blankAt = [](std::string_view text, std::size_t i) {
    return i >= text.size() || text[i] == ' ';
  };
  // With "0A 1F" shown, "0A1 F" fails at index 2, where a digit took the place of the blank.
  for (std::size_t i = 0; i < length; ++i)
    if (blankAt(edited, i) != blankAt(shown, i)) return false;
  return true;
}

std::string StoreEditedValue(const TVariable& variable, std::string_view edited,
                             std::string_view shown, int displayType, int itemCount,
                             TarvikMemory& memory) {
  const std::optional<std::uint16_t> start = VariableAddress(variable);
  const std::optional<char> space = VariableSpace(variable);
  if (!start || !space) return "Type Error.";
  const char kind = VariableKind(variable);
  std::uint16_t address = *start;
  std::size_t character = 0;  // in ASC, the character that shows the next byte
  // Counts one character per byte, kept or not, so that the character stays in step with the
  // address.
  const auto keptAsShown = [&] {
    const bool kept = displayType == kAsc && character < edited.size() &&
                      character < shown.size() && edited[character] == shown[character];
    ++character;
    return kept;
  };
  for (int k = 1; k <= itemCount; ++k) {
    const std::optional<std::uint16_t> value = EditedItem(edited, k, displayType, kind);
    if (!value) return "Type Error.";
    if (*space == 'B') {
      std::uint8_t& byte = memory.internal[address & 0xFF];
      if (*value > 1) return "Type Error";
      // Only the masked bit changes; the other bits of the byte belong to other variables or uses.
      byte =
          static_cast<std::uint8_t>(*value ? byte | BitMask(variable) : byte & ~BitMask(variable));
      continue;
    }
    const auto store = [&](std::uint8_t byte) {
      if (keptAsShown()) {
        // A kept byte still uses up its address, or the following bytes would land one place too
        // low.
        ++address;
        return;
      }
      switch (*space) {
        case 'D':
          memory.internal[address & 0xFF] = byte;
          break;
        case 'X':
          memory.aux[address] = byte;
          break;
        default:
          memory.code[address] = byte;
          break;
      }
      ++address;
    };
    // The high byte goes first: 1234h puts 12h at the address and 34h at the next one.
    if (kind == 'W') store(static_cast<std::uint8_t>(*value >> 8));
    store(static_cast<std::uint8_t>(*value & 0xFF));
  }
  return {};
}

}  // namespace textdbg
