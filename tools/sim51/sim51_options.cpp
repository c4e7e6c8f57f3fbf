#include "tools/sim51/sim51_options.h"

#include <charconv>

#include "sim/simulator_runs.h"
#include "target/option_argument.h"

namespace sim51 {

namespace {

constexpr std::uint64_t kDefaultStepLimit = 1'000'000;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// One to four hex digits, with an optional 0x prefix or H suffix.
std::optional<std::uint16_t> ParseAddress(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  else if (text.ends_with('h') || text.ends_with('H')) text.remove_suffix(1);
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    if (!IsHexDigit(c)) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return static_cast<std::uint16_t>(value);
}

template <typename Number>
std::optional<Number> ParseDecimal(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<XramRange> ParseXramRange(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto start = ParseAddress(text.substr(0, colon));
  const auto count = ParseDecimal<std::uint32_t>(text.substr(colon + 1));
  if (!start || !count || *count > 0x10000) return std::nullopt;
  return XramRange{*start, *count};
}

// A break or stop point at 0000h would mean "no point" to the engine.
std::optional<std::uint16_t> ParsePoint(std::string_view text) {
  const auto address = ParseAddress(text);
  if (!address || *address == 0) return std::nullopt;
  return address;
}

}  // namespace

// A run that stops at an address, or that a person drives over a terminal or
// pseudo-terminal line, goes on until it ends itself.
std::uint64_t Options::StepLimit() const {
  if (maxSteps) return *maxSteps;
  const bool interactive = peripherals.uartHost != UartHost::kNone;
  return until || interactive ? sim::kUnlimitedSteps : kDefaultStepLimit;
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string peripheralError;
    const OptionTaken taken = TakePeripheralOption(arguments, i, options.peripherals, peripheralError);
    if (taken == OptionTaken::kBad) return UsageError{peripheralError};
    if (taken == OptionTaken::kTaken) continue;
    OptionArgument option(arguments, i);
    const std::string_view name = option.Name();
    const auto value = [&] { return option.Value(); };
    const auto bad = [&](std::string_view what) {
      return UsageError{std::string(name) + ": " + std::string(what)};
    };
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--dump") {
      options.dump = true;
    } else if (name == "--trace") {
      options.trace = true;
    } else if (name == "--bench") {
      options.bench = true;
    } else if (name == "--until" || name == "--break") {
      const auto text = value();
      const auto point = text ? ParsePoint(*text) : std::nullopt;
      if (!point) return bad("needs a hex address from 0001 to FFFF");
      (name == "--until" ? options.until : options.breakAt) = point;
    } else if (name == "--max-steps") {
      const auto text = value();
      const auto steps = text ? ParseDecimal<std::uint64_t>(*text) : std::nullopt;
      if (!steps) return bad("needs a decimal number of instructions");
      options.maxSteps = steps;
    } else if (name == "--xram") {
      const auto text = value();
      const auto range = text ? ParseXramRange(*text) : std::nullopt;
      if (!range) return bad("needs START:COUNT, START in hex, COUNT in decimal up to 65536");
      options.xram.push_back(*range);
    } else if (name.starts_with("-") && name.size() > 1) {
      return UsageError{"unknown option " + std::string(name)};
    } else if (options.hexFile.empty()) {
      options.hexFile = std::string(name);
    } else {
      return UsageError{"more than one hex file given"};
    }
  }
  if (options.hexFile.empty() && !options.help && !options.version)
    return UsageError{"no hex file given"};
  if (!options.peripherals.on && !options.peripherals.needsPeripherals.empty())
    return UsageError{options.peripherals.needsPeripherals + ": needs --peripherals"};
  return options;
}

}  // namespace sim51
