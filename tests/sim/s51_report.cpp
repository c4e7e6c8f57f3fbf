#include "tests/sim/s51_report.h"

#include <cctype>
#include <sstream>

#include "mcs51/hex_text.h"

namespace s51 {
namespace {

bool IsHexPair(const std::string& token) {
  return token.size() == 2 && std::isxdigit(static_cast<unsigned char>(token[0])) &&
         std::isxdigit(static_cast<unsigned char>(token[1]));
}

void AddByteDifferences(const std::vector<std::uint8_t>& here, const std::vector<std::uint8_t>& s51,
                        unsigned base, const char* memory, std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < here.size() && i < s51.size(); ++i)
    if (here[i] != s51[i])
      lines.push_back(std::string(memory) + " " +
                      mcs51::HexWordText(static_cast<std::uint16_t>(base + i)) + ": " +
                      mcs51::HexByteText(here[i]) + " here, " + mcs51::HexByteText(s51[i]) +
                      " in s51");
}

void AddNumberDifference(unsigned long long here, unsigned long long s51, const char* what,
                         std::vector<std::string>& lines) {
  if (here != s51)
    lines.push_back(std::string(what) + ": " + std::to_string(here) + " here, " +
                    std::to_string(s51) + " in s51");
}

}  // namespace

std::optional<unsigned long long> NumberAfter(const std::string& text, const std::string& label,
                                              int base) {
  const auto at = text.rfind(label);
  if (at == std::string::npos) return std::nullopt;
  return std::stoull(text.substr(at + label.size()), nullptr, base);
}

std::vector<std::vector<std::uint8_t>> ParseDumps(const std::string& text) {
  std::vector<std::vector<std::uint8_t>> dumps;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("0x")) continue;
    const auto addressEnd = line.find(' ');
    const auto bytesStart = line.find_first_not_of(' ', addressEnd);
    if (addressEnd == std::string::npos || bytesStart == std::string::npos) continue;
    if (std::stoul(line.substr(2, addressEnd - 2), nullptr, 16) == 0) dumps.emplace_back();
    if (dumps.empty()) continue;
    std::istringstream field(line.substr(bytesStart, 48));
    for (std::string token; field >> token && IsHexPair(token);)
      dumps.back().push_back(static_cast<std::uint8_t>(std::stoul(token, nullptr, 16)));
  }
  return dumps;
}

std::optional<StopState> ParseStopState(const std::string& report) {
  const auto pc = NumberAfter(report, "PC= 0x", 16);
  const auto total = report.rfind("Total time since last reset=");
  const auto clocks = total == std::string::npos
                          ? std::nullopt
                          : NumberAfter(report.substr(0, report.find('\n', total)), "sec (", 10);
  const auto instructions = NumberAfter(report, "Inst= ", 10);
  auto dumps = ParseDumps(report);
  if (!pc || !clocks || !instructions || dumps.size() != 3 || dumps[0].size() != 0x100 ||
      dumps[1].size() != 0x80 || dumps[2].size() != kAuxDumped)
    return std::nullopt;
  StopState state;
  state.pc = static_cast<std::uint16_t>(*pc);
  state.cycles = *clocks / 12;  // s51 counts oscillator clocks, 12 to a machine cycle
  state.instructions = *instructions - 1;  // it counts one more for the breakpoint stop
  state.internalRam = std::move(dumps[0]);
  state.sfr = std::move(dumps[1]);
  state.aux = std::move(dumps[2]);
  return state;
}

std::vector<std::string> Differences(const StopState& here, const StopState& s51) {
  std::vector<std::string> lines;
  if (here.pc != s51.pc)
    lines.push_back("PC: " + mcs51::HexWordText(here.pc) + " here, " + mcs51::HexWordText(s51.pc) +
                    " in s51");
  AddNumberDifference(here.cycles, s51.cycles, "cycles", lines);
  AddNumberDifference(here.instructions, s51.instructions, "instructions", lines);
  AddByteDifferences(here.internalRam, s51.internalRam, 0x00, "IRAM", lines);
  AddByteDifferences(here.sfr, s51.sfr, 0x80, "SFR", lines);
  AddByteDifferences(here.aux, s51.aux, 0x0000, "XRAM", lines);
  return lines;
}

}  // namespace s51
