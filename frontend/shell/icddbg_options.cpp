#include "frontend/shell/icddbg_options.h"

#include "target/peripheral_options.h"

namespace frontend {

namespace {

bool IsXtalOption(std::string_view argument) { return argument == "--xtal" || argument.starts_with("--xtal="); }

}  // namespace

std::variant<IcddbgOptions, IcddbgUsageError> ParseIcddbgOptions(
    const std::vector<std::string_view>& arguments) {
  IcddbgOptions options;
  std::vector<std::string_view> positions;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!IsXtalOption(arguments[i])) {
      positions.push_back(arguments[i]);
      continue;
    }
    PeripheralOptions crystal;
    std::string error;
    if (TakePeripheralOption(arguments, i, crystal, error) == OptionTaken::kBad) return IcddbgUsageError{error};
    options.boardXtalHz = crystal.settings.xtalHz;
  }
  if (!positions.empty()) options.portArgument = std::string(positions[0]);
  if (positions.size() > 1) options.programFile = std::string(positions[1]);
  return options;
}

}  // namespace frontend
