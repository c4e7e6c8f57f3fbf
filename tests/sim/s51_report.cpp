#include "tests/sim/s51_report.h"

#include <cctype>
#include <sstream>

namespace s51 {
namespace {

bool IsHexPair(const std::string& token) {
  return token.size() == 2 && std::isxdigit(static_cast<unsigned char>(token[0])) &&
         std::isxdigit(static_cast<unsigned char>(token[1]));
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

}  // namespace s51
