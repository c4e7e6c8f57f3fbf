#include "target/peripheral_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "target/option_argument.h"
#include "target/pin_stream.h"

namespace {

constexpr double kMaxXtalMhz = 1000.0;
constexpr std::uint32_t kMaxBaud = 10'000'000;

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result != std::errc{} || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ParseXtalHz(std::string_view text) {
  const auto mhz = ParseNumber<double>(text);
  if (!mhz || !(*mhz > 0) || *mhz > kMaxXtalMhz) return std::nullopt;
  const auto hz = static_cast<std::uint32_t>(std::lround(*mhz * 1e6));
  if (hz < 12) return std::nullopt;  // less than one machine cycle a second
  return hz;
}

std::optional<std::uint32_t> ParseBaud(std::string_view text) {
  const auto baud = ParseNumber<std::uint32_t>(text);
  if (!baud || *baud == 0 || *baud > kMaxBaud) return std::nullopt;
  return baud;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// "P3.2" or "p3.2": port 0-3, bit 0-7.
bool ParsePin(std::string_view text, PinLevelChange& change) {
  if (text.size() != 4 || (text[0] != 'P' && text[0] != 'p') || text[2] != '.') return false;
  if (text[1] < '0' || text[1] > '3' || text[3] < '0' || text[3] > '7') return false;
  change.port = static_cast<std::uint8_t>(text[1] - '0');
  change.bit = static_cast<std::uint8_t>(text[3] - '0');
  return true;
}

}  // namespace

OptionTaken TakePeripheralOption(const std::vector<std::string_view>& arguments, std::size_t& i,
                                 PeripheralOptions& options, std::string& error) {
  OptionArgument option(arguments, i);
  const std::string_view name = option.Name();
  const auto value = [&] { return option.Value(); };
  const auto bad = [&](std::string_view what) {
    error = std::string(name) + ": " + std::string(what);
    return OptionTaken::kBad;
  };
  const auto needs = [&] {
    if (options.needsPeripherals.empty()) options.needsPeripherals = std::string(name);
  };
  if (name == "--peripherals") {
    options.on = true;
  } else if (name == "--realtime") {
    options.settings.realtime = true;
    needs();
  } else if (name == "--xtal") {
    const auto text = value();
    const auto hz = text ? ParseXtalHz(*text) : std::nullopt;
    if (!hz) return bad("needs the crystal frequency in MHz, above 0 and up to 1000");
    options.settings.xtalHz = *hz;
    needs();
  } else if (name == "--baud") {
    const auto text = value();
    const auto baud = text ? ParseBaud(*text) : std::nullopt;
    if (!baud) return bad("needs a rate in bits per second from 1 to 10000000");
    options.settings.baud = *baud;
    needs();
  } else if (name == "--pins" || name == "--uart-in" || name == "--uart-out") {
    const auto text = value();
    if (!text || text->empty()) return bad("needs a file name");
    (name == "--pins" ? options.pinsFile : name == "--uart-in" ? options.uartIn : options.uartOut) =
        std::string(*text);
    needs();
  } else if (name == "--uart") {
    const auto text = value();
    if (text && *text == "stdio") options.uartHost = UartHost::kStdio;
    else if (text && *text == "pty") options.uartHost = UartHost::kPty;
    else return bad("needs stdio or pty");
    needs();
  } else {
    return OptionTaken::kNotOurs;
  }
  return OptionTaken::kTaken;
}

std::optional<std::string> ParsePinLine(std::string_view line, const std::string& where,
                                        std::optional<PinLevelChange>& change) {
  change.reset();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (const auto hash = line.find('#'); hash != line.npos) line = line.substr(0, hash);
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return std::nullopt;
  if (words.size() != 3) return where + "expected CYCLE PIN LEVEL, e.g. 1200 P3.2 0";
  PinLevelChange parsed;
  const auto cycle = ParseNumber<std::uint64_t>(words[0]);
  if (!cycle) return where + "the cycle must be a decimal number, not " + std::string(words[0]);
  parsed.cycle = *cycle;
  if (!ParsePin(words[1], parsed))
    return where + "the pin must be P0.0 to P3.7, not " + std::string(words[1]);
  if (words[2] != "0" && words[2] != "1")
    return where + "the level must be 0 or 1, not " + std::string(words[2]);
  parsed.level = words[2] == "1";
  change = parsed;
  return std::nullopt;
}

std::optional<std::string> ParsePinLines(std::string_view text, std::string_view fileName,
                                         std::vector<PinLevelChange>& changes) {
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    std::optional<PinLevelChange> change;
    const auto where = std::string(fileName) + ":" + std::to_string(lineNumber) + ": ";
    if (const auto error = ParsePinLine(line, where, change)) return error;
    if (change) changes.push_back(*change);
  }
  std::stable_sort(changes.begin(), changes.end(),
                   [](const PinLevelChange& a, const PinLevelChange& b) { return a.cycle < b.cycle; });
  return std::nullopt;
}

std::optional<std::string> FinishPeripheralOptions(PeripheralOptions& options) {
  if (!options.on && !options.needsPeripherals.empty())
    return options.needsPeripherals + ": needs --peripherals";
  if (options.pinsFile.empty()) return std::nullopt;
  std::error_code kindError;
  const auto kind = std::filesystem::status(options.pinsFile, kindError).type();
  if (kind == std::filesystem::file_type::fifo || kind == std::filesystem::file_type::character) {
    auto stream = std::make_shared<PinStream>(options.pinsFile);
    if (!stream->IsOpen()) return options.pinsFile + ": cannot be read";
    options.settings.pinStream = stream;
    return std::nullopt;
  }
  std::ifstream file(options.pinsFile, std::ios::binary);
  if (!file) return options.pinsFile + ": cannot be read";
  std::string text;
  std::array<char, 4096> piece{};
  // A read error (a directory) sets badbit, where an iterator would throw.
  while (file.read(piece.data(), piece.size()) || file.gcount() > 0)
    text.append(piece.data(), static_cast<std::size_t>(file.gcount()));
  if (file.bad()) return options.pinsFile + ": cannot be read";
  return ParsePinLines(text, options.pinsFile, options.settings.pins);
}
