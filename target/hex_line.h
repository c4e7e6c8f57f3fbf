#pragma once
// One line of the Intel HEX files the object-to-hex converter writes, as both
// engines take it into code memory: ":LLAAAATT" then LL data bytes. Record
// type and checksum are not examined, so every line with a nonzero count is
// data; the end record (count 00) yields nothing.
#include <cstdint>
#include <string_view>
#include <vector>

struct HexLineData {
  std::uint16_t address = 0;  // where the first byte goes; later ones wrap from FFFFh
  std::vector<std::uint8_t> bytes;
};

// Nothing is rejected. Only the first 255 characters count (the capacity of a
// line); hex digits may be of either case; a data byte is taken when both of
// its digits are inside the line, so a short line gives the bytes it holds;
// other characters than hex digits convert as the hex conversions convert
// them.
HexLineData ParseHexLine(std::string_view line);
