#pragma once
// The value column of a Keil map's symbol line: "C:0016H", "B:0090H.0".
#include <optional>
#include <string_view>

#include "core/keil/program_symbols.h"

namespace keil {

struct MapValue {
  Space space = Space::kNumber;
  std::uint16_t address = 0;
  std::optional<std::uint8_t> bit;
};

// None for anything else, "-------" included.
std::optional<MapValue> ParseMapValue(std::string_view text);

// Four hex digits and H ("0800H"); none for anything else.
std::optional<std::uint16_t> ParseHexWordH(std::string_view text);

}  // namespace keil
