/*
 * Reads a map value by fixed positions: a space letter, a colon, five characters for the address
 * and, for a bit alone, a dot and a digit 0-7.
 */
#include "core/keil/map_value.h"

#include "core/keil/text_fields.h"
#include "mcs51/hex_text.h"

namespace keil {

namespace {

constexpr std::string_view kSpaces = "CDIXBN";

}  // namespace

std::optional<std::uint16_t> ParseHexWordH(std::string_view text) {
  if (text.size() != 5 || text[4] != 'H' || !IsHexText(text.substr(0, 4))) return std::nullopt;
  return mcs51::HexWord(text);
}

std::optional<MapValue> ParseMapValue(std::string_view text) {
  if (text.size() < 7 || text[1] != ':' || kSpaces.find(text[0]) == std::string_view::npos) return std::nullopt;
  MapValue value;
  // The cast needs each letter in kSpaces to be the value of a Space enumerator.
  value.space = static_cast<Space>(text[0]);
  const auto address = ParseHexWordH(text.substr(2, 5));
  if (!address) return std::nullopt;
  value.address = *address;
  const std::string_view rest = text.substr(7);
  if (rest.empty()) return value;
  // "C:0016H.0" fails here, while "B:0090H" was already returned with no bit number.
  if (value.space != Space::kBit || rest.size() != 2 || rest[0] != '.' || rest[1] < '0' || rest[1] > '7')
    return std::nullopt;
  value.bit = static_cast<std::uint8_t>(rest[1] - '0');
  return value;
}

}  // namespace keil
