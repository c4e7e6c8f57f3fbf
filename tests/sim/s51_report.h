#pragma once
// Reading what SDCC's s51 prints: numbers after a label and memory dumps.
// Shared by the differential tests of both instruction-core users.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace s51 {

// The number that follows the last occurrence of label, in the given base.
std::optional<unsigned long long> NumberAfter(const std::string& text, const std::string& label,
                                              int base);

// Every dump in the report, each from address 0: s51's dump lines are
// "0xADDR", blanks, up to 16 bytes in a 48-column field, then the same bytes
// as characters.
std::vector<std::vector<std::uint8_t>> ParseDumps(const std::string& text);

}  // namespace s51
