#pragma once
// One line of a memory window: an address and the sixteen bytes from it,
// "0010: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", and the check
// and decoding of a line the user has overwritten.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

inline constexpr std::string_view DumpTemplate =
    "xxxx: xx xx xx xx xx xx xx xx xx xx xx xx xx xx xx xx";
inline constexpr int kDumpLineBytes = 16;

// Byte addresses are 16-bit sums: the line at FFF0h ends at FFFFh.
std::string DumpLine(std::uint16_t kind, std::uint16_t address);

struct TDumpEdit {
  std::uint16_t address;  // as typed, which may differ from the line's own
  std::array<std::uint8_t, kDumpLineBytes> values;
};

// Either case is accepted; nullopt unless the text matches DumpTemplate.
std::optional<TDumpEdit> ParseDumpEdit(std::string_view text);

}  // namespace frontend
