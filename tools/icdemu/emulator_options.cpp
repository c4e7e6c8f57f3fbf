#include "tools/icdemu/emulator_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "target/option_argument.h"

namespace icdemu {

namespace {

std::optional<unsigned> Number(std::string_view text, int base) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// A list of numbers, each at most limit.
std::optional<std::vector<unsigned>> NumberList(std::string_view text, int base, unsigned limit) {
  std::vector<unsigned> numbers;
  for (const std::string_view part : Split(text, ',')) {
    const auto number = Number(part, base);
    if (!number || *number > limit) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// The peripheral options icdemu takes; the serial port's line is always
// the second pseudo-terminal, and the pace is --mhz's.
bool IsChipOption(const std::vector<std::string_view>& arguments, std::size_t i) {
  std::size_t at = i;
  const std::string_view name = OptionArgument(arguments, at).Name();
  return name == "--peripherals" || name == "--xtal" || name == "--baud";
}

}  // namespace

std::variant<EmulatorOptions, std::string> ParseEmulatorOptions(
    const std::vector<std::string_view>& arguments) {
  EmulatorOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    if (option == "--help" || option == "-h") {
      options.help = true;
      continue;
    }
    if (option == "--version") {
      options.version = true;
      continue;
    }
    if (option == "--line-delay") {
      options.lineDelay = true;
      continue;
    }
    if (option == "--log") {
      options.log = true;
      continue;
    }
    if (IsChipOption(arguments, i)) {
      std::string error;
      if (TakePeripheralOption(arguments, i, options.peripherals, error) == OptionTaken::kBad)
        return "icdemu: " + error;
      continue;
    }
    constexpr std::string_view kValueOptions[] = {"--channels", "--mhz",         "--period",
                                                  "--ranges",   "--drop-answer", "--late-answer"};
    if (std::find(std::begin(kValueOptions), std::end(kValueOptions), option) ==
        std::end(kValueOptions))
      return "icdemu: unknown option " + std::string(option);
    if (i + 1 == arguments.size()) return "icdemu: " + std::string(option) + " needs a value";
    const std::string_view value = arguments[++i];
    const std::string bad =
        "icdemu: bad value for " + std::string(option) + ": " + std::string(value);
    if (option == "--channels") {
      const auto bits = NumberList(value, 16, 0xFF);
      if (!bits || bits->size() != 4) return bad;
      for (std::size_t c = 0; c < 4; ++c)
        options.probe.channels[c] = static_cast<std::uint8_t>((*bits)[c]);
    } else if (option == "--mhz") {
      const auto mhz = Number(value, 10);
      if (!mhz || *mhz == 0 || *mhz > 1000) return bad;
      options.crystalMhz = *mhz;
    } else if (option == "--period") {
      const auto period = Number(value, 10);
      if (!period || *period == 0) return bad;
      options.probe.period = *period;
    } else if (option == "--ranges") {
      const auto starts = NumberList(value, 16, 0xFFFF);
      if (!starts || starts->size() > CodeRanges::kRanges) return bad;
      for (const unsigned start : *starts)
        options.rangeStarts.push_back(static_cast<std::uint16_t>(start));
    } else if (option == "--drop-answer") {
      const auto commands = NumberList(value, 10, ~0u);
      if (!commands) return bad;
      options.droppedAnswers.insert(commands->begin(), commands->end());
    } else {  // --late-answer
      const auto parts = Split(value, ':');
      const auto command = parts.size() == 2 ? Number(parts[0], 10) : std::nullopt;
      const auto delay = parts.size() == 2 ? Number(parts[1], 10) : std::nullopt;
      if (!command || !delay) return bad;
      options.lateAnswers[*command] = std::chrono::milliseconds(*delay);
    }
  }
  if (const auto error = FinishPeripheralOptions(options.peripherals)) return "icdemu: " + *error;
  return options;
}

}  // namespace icdemu
