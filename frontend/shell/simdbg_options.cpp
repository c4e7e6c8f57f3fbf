#include "frontend/shell/simdbg_options.h"

namespace frontend {

namespace {

// What a full-screen program cannot offer of the shared options.
std::string RefusedOption(const PeripheralOptions& options) {
  if (!options.uartIn.empty()) return "--uart-in";
  if (!options.uartOut.empty()) return "--uart-out";
  if (options.uartHost == UartHost::kStdio) return "--uart stdio";
  return {};
}

}  // namespace

std::variant<SimdbgOptions, SimdbgUsageError> ParseSimdbgOptions(
    const std::vector<std::string_view>& arguments) {
  SimdbgOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string error;
    const OptionTaken taken = TakePeripheralOption(arguments, i, options.peripherals, error);
    if (taken == OptionTaken::kBad) return SimdbgUsageError{error};
    if (taken == OptionTaken::kTaken) {
      if (const std::string refused = RefusedOption(options.peripherals); !refused.empty())
        return SimdbgUsageError{refused + ": not available under the full screen"};
      continue;
    }
    const std::string_view argument = arguments[i];
    if (argument.starts_with("-") && argument.size() > 1)
      return SimdbgUsageError{"unknown option " + std::string(argument)};
    if (!options.programFile.empty()) return SimdbgUsageError{"more than one hex file given"};
    options.programFile = std::string(argument);
  }
  if (const auto error = FinishPeripheralOptions(options.peripherals))
    return SimdbgUsageError{*error};
  return options;
}

}  // namespace frontend
