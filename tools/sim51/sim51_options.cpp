#include "tools/sim51/sim51_options.h"

#include <algorithm>
#include <charconv>

#include "sim/simulator_runs.h"
#include "target/hex_address_text.h"
#include "target/option_argument.h"

namespace sim51 {

namespace {

constexpr std::uint64_t kDefaultStepLimit = 1'000'000;

// A name as the assemblers and SDCC write them into a map.
bool IsSymbolName(std::string_view text) {
  const auto symbolChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '?' || c == '.' || c == '@';
  };
  return !text.empty() && !(text[0] >= '0' && text[0] <= '9') &&
         std::all_of(text.begin(), text.end(), symbolChar);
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
  const auto start = ParseHexAddress(text.substr(0, colon));
  const auto count = ParseDecimal<std::uint32_t>(text.substr(colon + 1));
  if (!start || !count || *count > 0x10000) return std::nullopt;
  return XramRange{*start, *count};
}

// A break or stop point at 0000h would mean "no point" to the engine.
std::optional<std::uint16_t> ParsePoint(std::string_view text) {
  const auto address = ParseHexAddress(text);
  if (!address || *address == 0) return std::nullopt;
  return address;
}

std::string& FileOption(Options& options, std::string_view name) {
  if (name == "--map") return options.mapFile;
  if (name == "--coverage") return options.coverageFile;
  if (name == "--save-state") return options.saveStateFile;
  return options.loadStateFile;
}

}  // namespace

// A run that stops at an address, or that a person drives over a terminal or
// pseudo-terminal line, goes on until it ends itself.
std::uint64_t Options::StepLimit() const {
  if (maxSteps) return *maxSteps;
  const bool interactive = peripherals.uartHost != UartHost::kNone;
  const bool stops = until || !untilSymbol.empty();
  return stops || interactive ? sim::kUnlimitedSteps : kDefaultStepLimit;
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
      const bool symbol = !point && text && IsSymbolName(*text);
      if (!point && !symbol) return bad("needs a hex address from 0001 to FFFF or a symbol of the map");
      (name == "--until" ? options.until : options.breakAt) = point;
      (name == "--until" ? options.untilSymbol : options.breakSymbol) = symbol ? std::string(*text) : "";
    } else if (name == "--break-read" || name == "--break-write") {
      const auto text = value();
      const DataAccessKind kind = name == "--break-read" ? DataAccessKind::kRead : DataAccessKind::kWrite;
      const auto point = text ? DataBreakPoint::Parse(*text, kind) : std::nullopt;
      if (!point) return bad("needs SPACE:ADDR, SPACE X, C (ADDR up to FFFF), I or D (up to FF)");
      options.dataBreakPoints.Add(*point);
    } else if (name == "--map" || name == "--coverage" || name == "--save-state" || name == "--load-state") {
      const auto text = value();
      if (!text || text->empty()) return bad("needs a file name");
      FileOption(options, name) = std::string(*text);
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
  if (options.hexFile.empty() && options.loadStateFile.empty() && !options.help && !options.version)
    return UsageError{"no hex file given"};
  if (!options.peripherals.on && !options.peripherals.needsPeripherals.empty())
    return UsageError{options.peripherals.needsPeripherals + ": needs --peripherals"};
  return options;
}

}  // namespace sim51
