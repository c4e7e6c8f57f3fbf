#pragma once
// The small pieces the Keil readers cut their lines into.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace keil {

// Runs of characters between blanks. A field that begins with a double
// quote runs to the next double quote (the map's "REG BANK 0"), quotes left
// out.
std::vector<std::string_view> BlankFields(std::string_view line);

bool StartsWith(std::string_view line, std::string_view text);

// Without the blanks before and after.
std::string_view Trimmed(std::string_view text);

// The characters from 0-based column on; empty past the end.
std::string_view From(std::string_view line, std::size_t column);

// A decimal number, blanks around it allowed; none for anything else.
std::optional<unsigned> DecimalNumber(std::string_view text);

// Upper-case hex digits only, at least one.
bool IsHexText(std::string_view text);

// The bytes an even number of upper-case hex digits write.
std::vector<std::uint8_t> HexBytes(std::string_view text);

}  // namespace keil
