/*
 * Strips one prefix or one suffix, not both, so "0x30h" is refused for its 'h'.
 */
#include "target/hex_address_text.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::optional<std::uint16_t> ParseHexAddress(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  else if (text.ends_with('h') || text.ends_with('H')) text.remove_suffix(1);
  // Four digits at most keep the value within 16 bits.
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    if (!IsHexDigit(c)) return std::nullopt;
    // "7Fh" gives 7 * 16 + 15 = 127.
    value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return static_cast<std::uint16_t>(value);
}
