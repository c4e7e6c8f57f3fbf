#pragma once
// An address as a person writes it on a command line: one to four hex
// digits, either case, with an optional 0x prefix or H suffix.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::uint16_t> ParseHexAddress(std::string_view text);
