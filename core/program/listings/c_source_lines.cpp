#include "core/program/listings/c_source_lines.h"

#include <algorithm>
#include <map>

#include "core/program/listings/tab_expansion.h"
#include "mcs51/hex_text.h"

namespace core {

namespace {

constexpr std::size_t kSourceColumn = 29;  // 0-based
constexpr std::size_t kMaxLineLength = 255;

}  // namespace

std::vector<TListingLine> CSourceLines(const std::vector<std::string>& lines, const std::string& recordedName,
                                       const core::TDebugRecords& records) {
  std::map<int, std::uint16_t> addresses;
  for (const core::TCLine& line : records.Lines) {
    if (line.File != recordedName) continue;
    const auto [at, added] = addresses.emplace(line.Line, line.Address);
    if (!added) at->second = std::min(at->second, line.Address);
  }
  std::vector<TListingLine> result;
  result.reserve(lines.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string text(kSourceColumn, ' ');
    const auto address = addresses.find(static_cast<int>(n) + 1);
    if (address != addresses.end())
      text.replace(0, 4, mcs51::HexWordText(address->second));
    else
      std::fill_n(text.begin(), 11, kNonCodeMark);
    text += ExpandTabs(lines[n]);
    result.emplace_back(std::string_view(text).substr(0, kMaxLineLength));
  }
  return result;
}

}  // namespace core
