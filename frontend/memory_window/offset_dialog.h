#pragma once
// The small dialog (F2) in which the user types a memory window's first
// address.
#include <cstdint>
#include <optional>
#include <string_view>

namespace frontend {

// The offset a typed text gives: its first four characters as a hex number
// (either case), rounded down to a multiple of 80h. A text of fewer than
// four characters counts as if it had leading zeros ("80" is 0080h).
std::uint16_t OffsetFromText(std::string_view text);

// Runs the dialog on the desktop, filled with current; nullopt when the
// user cancels.
std::optional<std::uint16_t> RunOffsetDialog(std::uint16_t current);

}  // namespace frontend
