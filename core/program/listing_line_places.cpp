#include "core/program/listing_line_places.h"

#include <algorithm>

#include "mcs51/hex_text.h"

namespace core {

namespace {

constexpr std::size_t kAddressLength = 4;

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<std::uint16_t> ResolvedLineAddress(std::string_view text) {
  if (text.size() < kAddressLength || (text.size() > kAddressLength && text[kAddressLength] != ' ')) return {};
  if (!std::all_of(text.begin(), text.begin() + kAddressLength, IsUpperHexDigit)) return {};
  return mcs51::HexWord(text.substr(0, kAddressLength));
}

}  // namespace core
