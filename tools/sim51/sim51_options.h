#pragma once
// Command line of sim51, the headless runner of the simulator engine:
//   sim51 [--until ADDR] [--break ADDR] [--max-steps N] [--dump]
//         [--xram START:COUNT] [--trace] [--bench] [peripheral options] FILE.hex
// with the peripheral options of target/peripheral_options.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "target/peripheral_options.h"

namespace sim51 {

struct XramRange {
  std::uint16_t start = 0;
  std::uint32_t count = 0;
};

struct Options {
  std::optional<std::uint16_t> until;
  std::optional<std::uint16_t> breakAt;
  std::optional<std::uint64_t> maxSteps;
  bool dump = false;
  std::vector<XramRange> xram;
  bool trace = false;
  bool bench = false;
  PeripheralOptions peripherals;
  std::string hexFile;

  // Unbounded with a stop point, else a million instructions.
  std::uint64_t StepLimit() const;
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kUsage =
    "usage: sim51 [--until ADDR] [--break ADDR] [--max-steps N] [--dump] "
    "[--xram START:COUNT] [--trace] [--bench] [--peripherals [--xtal MHZ] [--baud N] "
    "[--pins FILE] [--realtime] [--uart-in FILE] [--uart-out FILE] [--uart stdio|pty]] FILE.hex";

}  // namespace sim51
