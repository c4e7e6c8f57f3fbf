#pragma once
// icddbg's command line: the serial port and the hex file by position, as
// ever, and --xtal MHZ, the crystal of the board, which lets the
// Peripherals window show rates. Any other argument keeps its place among
// the positions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace frontend {

struct IcddbgOptions {
  std::string portArgument;  // the first argument that is no option
  std::string programFile;   // the second; empty: program.hex
  std::optional<std::uint32_t> boardXtalHz;
};

struct IcddbgUsageError {
  std::string message;
};

// The arguments after the program's name.
std::variant<IcddbgOptions, IcddbgUsageError> ParseIcddbgOptions(
    const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kIcddbgUsage = "Usage: icddbg [--xtal MHZ] [COM1 | COM2 [FILE.ihx]]";

}  // namespace frontend
