#pragma once
// The lines of an assembler listing as the debugger resolves them (the
// Intel listings of ASM51 and PL/M-51, SDCC's relocated listing): a code
// line begins with its absolute address as four upper-case hex digits and a
// blank, every other line with "=". Their places feed the line index.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/debug_records.h"

namespace core {

// The address a resolved listing line begins code at; none for other lines.
std::optional<std::uint16_t> ResolvedLineAddress(std::string_view text);

// The code lines of a resolved listing, numbered from 1, as placed lines of
// file. textOf gives a line's text.
template <typename Lines, typename TextOf>
std::vector<TCLine> ResolvedListingPlaces(const std::string& file, const Lines& lines, TextOf textOf) {
  std::vector<TCLine> places;
  int number = 0;
  for (const auto& line : lines) {
    ++number;
    if (const std::optional<std::uint16_t> address = ResolvedLineAddress(textOf(line)))
      places.push_back(TCLine{file, number, *address});
  }
  return places;
}

}  // namespace core
