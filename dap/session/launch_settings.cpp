/*
 * Turns the JSON arguments of a launch request into LaunchSettings, checking types and ranges on
 * the way. Small readers each fetch one field by name; a field that is absent or null gives its
 * default, and one of the wrong type throws RequestError naming it. The options of the simulated
 * chip are first rebuilt as command-line words and then parsed by the shared option code.
 */
#include "dap/session/launch_settings.h"

#include <string_view>

#include "dap/protocol/request_dispatcher.h"

namespace dap {
namespace {

using nlohmann::json;

std::string Text(const json& arguments, const char* name, std::string fallback = "") {
  const auto field = arguments.find(name);
  if (field == arguments.end() || field->is_null()) return fallback;
  if (!field->is_string()) throw RequestError(std::string("launch: \"") + name + "\" must be a string");
  return field->get<std::string>();
}

std::optional<std::string> OptionalText(const json& arguments, const char* name) {
  // The test for the key comes first because operator[] on a const object must not be asked for a
  // key that is missing.
  if (!arguments.contains(name) || arguments[name].is_null()) return std::nullopt;
  return Text(arguments, name);
}

bool Flag(const json& arguments, const char* name) {
  const auto field = arguments.find(name);
  if (field == arguments.end() || field->is_null()) return false;
  if (!field->is_boolean()) throw RequestError(std::string("launch: \"") + name + "\" must be true or false");
  return field->get<bool>();
}

// A number or a string, as the option's text.
std::optional<std::string> OptionText(const json& arguments, const char* name) {
  const auto field = arguments.find(name);
  if (field == arguments.end() || field->is_null()) return std::nullopt;
  if (field->is_string()) return field->get<std::string>();
  // The number's JSON text is passed on, so 12 and "12" give the same option word.
  if (field->is_number()) return field->dump();
  throw RequestError(std::string("launch: \"") + name + "\" must be a number");
}

// The simulated chip's arguments, read the way sim51 reads its options so
// that both say the same about the same values.
PeripheralOptions ChipOptions(const json& arguments) {
  std::vector<std::string> words;
  if (Flag(arguments, "peripherals")) words.push_back("--peripherals");
  for (const char* name : {"xtal", "baud", "pins"}) {
    if (const auto value = OptionText(arguments, name)) {
      words.push_back(std::string("--") + name);
      words.push_back(*value);
    }
  }
  if (Flag(arguments, "realtime")) words.push_back("--realtime");
  // The views point into the strings of words, so words must not change from here on.
  const std::vector<std::string_view> views(words.begin(), words.end());
  PeripheralOptions options;
  std::string error;
  for (std::size_t i = 0; i < views.size(); ++i)
    if (TakePeripheralOption(views, i, options, error) != OptionTaken::kTaken)
      throw RequestError("launch: " + error);
  // This check waits until all the options are in, so it can judge them together.
  if (const auto problem = FinishPeripheralOptions(options))
    throw RequestError("launch: " + *problem);
  return options;
}

TargetKind Target(const json& arguments) {
  // The match is exact: "ICD" or an empty string is refused, while an absent target means the
  // simulator.
  const std::string target = Text(arguments, "target", "simulator");
  if (target == "simulator") return TargetKind::kSimulator;
  if (target == "icd") return TargetKind::kIcd;
  throw RequestError("launch: \"target\" must be \"simulator\" or \"icd\", not \"" + target + "\"");
}

std::vector<std::string> Listings(const json& arguments) {
  const auto field = arguments.find("listings");
  if (field == arguments.end() || field->is_null()) return {};
  std::vector<std::string> listings;
  if (field->is_array())
    for (const json& item : *field)
      if (item.is_string()) listings.push_back(item.get<std::string>());
  // Items that are no strings were skipped above, so a shorter result gives them away: ["a.lst",
  // 5] yields one name for two items and is refused.
  if (!field->is_array() || listings.size() != field->size())
    throw RequestError("launch: \"listings\" must be a list of file names");
  return listings;
}

// historySize in MiB, as bytes.
std::size_t HistoryBytes(const json& arguments) {
  constexpr std::int64_t kMaxMiB = 1 << 20;
  const auto field = arguments.find("historySize");
  if (field == arguments.end() || field->is_null()) return kDefaultHistoryBytes;
  // A fraction such as 64.5 is refused, not rounded. An unsigned value too large for int64 turns
  // negative in the conversion and fails the lower bound.
  if (!field->is_number_integer() || field->get<std::int64_t>() < 1 || field->get<std::int64_t>() > kMaxMiB)
    throw RequestError("launch: \"historySize\" must be a number of MiB from 1 to " + std::to_string(kMaxMiB));
  // A shift by 20 multiplies by 1048576: 64 MiB become 67108864 bytes.
  return static_cast<std::size_t>(field->get<std::int64_t>()) << 20;
}

}  // namespace

LaunchSettings ReadLaunchSettings(const json& arguments) {
  LaunchSettings settings;
  settings.program = Text(arguments, "program");
  // An absent, null or empty program ends here alike. The fields are read in turn, so with several
  // wrong ones the client hears of the first.
  if (settings.program.empty()) throw RequestError("launch: \"program\" (the .ihx or .hex file) is missing");
  settings.map = OptionalText(arguments, "map");
  settings.cdb = OptionalText(arguments, "cdb");
  settings.listings = Listings(arguments);
  settings.target = Target(arguments);
  settings.chip = ChipOptions(arguments);
  // The fallback is the value the struct starts with, so the default port is written in one place
  // only.
  settings.port = Text(arguments, "port", settings.port);
  settings.stopOnEntry = Flag(arguments, "stopOnEntry");
  settings.historyBytes = HistoryBytes(arguments);
  return settings;
}

}  // namespace dap
