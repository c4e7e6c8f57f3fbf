#pragma once
// simdbg's command line: an optional hex file and the simulator's
// peripheral options (target/peripheral_options.h) that make sense under a
// full screen: --peripherals, --xtal, --baud, --pins, --realtime and
// --uart pty. The file lines (--uart-in, --uart-out) and --uart stdio, which
// would fight the screen for the terminal, are refused. --history keeps a
// record of the run for going back in it, within --history-size MiB.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "target/peripheral_options.h"

namespace frontend {

struct SimdbgOptions {
  std::string programFile;  // empty: program.hex
  PeripheralOptions peripherals;
  std::optional<std::size_t> historyBytes;  // none: no record of the run
};

struct SimdbgUsageError {
  std::string message;
};

// The arguments after the program's name. Also loads the pin file, so that
// every error is known before the screen is taken.
std::variant<SimdbgOptions, SimdbgUsageError> ParseSimdbgOptions(
    const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kSimdbgUsage =
    "Usage: simdbg [--peripherals [--xtal MHZ] [--baud N] [--pins FILE] [--realtime] "
    "[--uart pty]] [FILE.ihx|FILE.hex]";

inline constexpr std::size_t kDefaultHistoryMiB = 64;

}  // namespace frontend
