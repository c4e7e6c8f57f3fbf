/*
 * Finds the addresses of bit variables in the text of a listing. BitLabels goes through the lines
 * in order, the latest .area statement deciding whether labels count, and takes a label's address
 * from the location column of its own line. PlaceBitVariables then looks up symbols that still
 * lack an address.
 */
#include "core/program/bit_labels.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/program/sdcc_listing_lines.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

constexpr std::size_t kLocationStart = 6;  // 0-based
constexpr std::size_t kLocationWidth = 6;
constexpr std::size_t kSourceStart = 40;

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$'; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  return begin == std::string_view::npos ? std::string_view{} : text.substr(begin);
}

// ".area BSEG (BIT)" and the like: whether the area holds bits.
bool IsBitArea(std::string_view statement) {
  const std::string upper = mcs51::UpperCase(statement);
  // The search starts after the five characters of ".area", which the caller has already matched.
  const std::size_t name = upper.find_first_not_of(" \t", 5);
  if (name == std::string::npos) return false;
  const std::size_t open = upper.find('(');
  const bool namedBseg =
      upper.compare(name, 4, "BSEG") == 0 && (name + 4 == upper.size() || !IsNameChar(upper[name + 4]));
  return namedBseg || (open != std::string::npos && upper.find("BIT", open) != std::string::npos);
}

}  // namespace

std::map<std::string, std::uint16_t> BitLabels(const std::vector<std::string>& lines) {
  std::map<std::string, std::uint16_t> labels;
  bool inBits = false;
  for (const std::string& line : lines) {
    // The length test also keeps the cuts at columns 6 and 40 inside the line.
    if (!IsSdccListingLine(line) || line.size() <= kSourceStart) continue;
    const std::string_view source = Trimmed(std::string_view(line).substr(kSourceStart));
    if (source.rfind(".area", 0) == 0) {
      inBits = IsBitArea(source);
      continue;
    }
    const std::string_view location = std::string_view(line).substr(kLocationStart, kLocationWidth);
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (!inBits || !std::all_of(location.begin(), location.end(), isHex)) continue;
    std::size_t end = 0;
    while (end < source.size() && IsNameChar(source[end])) ++end;
    if (end == 0 || end >= source.size() || source[end] != ':') continue;
    // Drops the first two of six digits: "000003" gives bit address 3. A label met again takes the
    // later address.
    labels[std::string(source.substr(0, end))] = mcs51::HexWord(mcs51::UpperCase(location.substr(2)));
  }
  return labels;
}

void PlaceBitVariables(const std::map<std::string, std::uint16_t>& labels, TDebugRecords& records) {
  for (TCSymbol& symbol : records.Symbols) {
    // Labels are looked up by name without an owner, so symbols of scope L are passed over; an
    // address already set is kept.
    if (symbol.Space != 'H' || symbol.Address || symbol.Scope == 'L') continue;
    const auto label = labels.find("_" + symbol.Name);
    if (label != labels.end()) symbol.Address = label->second;
  }
}

}  // namespace core
