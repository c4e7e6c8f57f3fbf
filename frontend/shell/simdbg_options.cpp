#include "frontend/shell/simdbg_options.h"

#include <charconv>

#include "target/option_argument.h"

namespace frontend {

namespace {

// What a full-screen program cannot offer of the shared options.
std::string RefusedOption(const PeripheralOptions& options) {
  if (!options.uartIn.empty()) return "--uart-in";
  if (!options.uartOut.empty()) return "--uart-out";
  if (options.uartHost == UartHost::kStdio) return "--uart stdio";
  return {};
}

constexpr std::size_t kMaxHistoryMiB = 1 << 20;

struct HistoryOptions {
  bool on = false;
  std::optional<std::size_t> mib;
};

std::optional<std::size_t> MiBValue(std::optional<std::string_view> value) {
  std::size_t number = 0;
  if (!value) return std::nullopt;
  const auto [end, failure] = std::from_chars(value->data(), value->data() + value->size(), number);
  if (failure != std::errc{} || end != value->data() + value->size() || number == 0 || number > kMaxHistoryMiB)
    return std::nullopt;
  return number;
}

// --history and --history-size; false when the argument is neither.
bool TakeHistoryOption(const std::vector<std::string_view>& arguments, std::size_t& index,
                       HistoryOptions& history, std::string& error) {
  OptionArgument option(arguments, index);
  if (option.Name() == "--history") {
    history.on = true;
    return true;
  }
  if (option.Name() != "--history-size") return false;
  history.mib = MiBValue(option.Value());
  if (!history.mib) error = "--history-size: a number of MiB from 1 to " + std::to_string(kMaxHistoryMiB) + " expected";
  return true;
}

}  // namespace

std::variant<SimdbgOptions, SimdbgUsageError> ParseSimdbgOptions(
    const std::vector<std::string_view>& arguments) {
  SimdbgOptions options;
  HistoryOptions history;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string error;
    if (TakeHistoryOption(arguments, i, history, error)) {
      if (!error.empty()) return SimdbgUsageError{error};
      continue;
    }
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
  if (history.mib && !history.on) return SimdbgUsageError{"--history-size: needs --history"};
  if (history.on) options.historyBytes = history.mib.value_or(kDefaultHistoryMiB) << 20;
  return options;
}

}  // namespace frontend
