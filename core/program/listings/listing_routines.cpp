#include "core/program/listings/listing_routines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/program/call_instructions.h"
#include "core/program/listing_line_places.h"
#include "mcs51/hex_text.h"

namespace core {

namespace {

constexpr std::size_t kObjectColumn = 5;
constexpr std::size_t kSourceColumn = 29;

bool IsNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '?';
}

// The label the source of a line begins with ("LOOP:"); empty for none.
std::string LabelOf(std::string_view text) {
  if (text.size() <= kSourceColumn) return "";
  const std::string_view source = text.substr(kSourceColumn);
  std::size_t end = 0;
  while (end < source.size() && IsNameChar(source[end])) ++end;
  if (end == 0 || end == source.size() || source[end] != ':') return "";
  return std::string(source.substr(0, end));
}

// The object byte number n of a code line; 0 past the bytes it shows.
std::uint8_t ObjectByte(std::string_view text, std::size_t n) {
  const std::size_t at = kObjectColumn + 2 * n;
  if (at + 2 > text.size() || text[at] == ' ' || text[at + 1] == ' ') return 0;
  return mcs51::HexByte(text.substr(at, 2));
}

std::optional<std::uint16_t> CalledFrom(std::string_view text, std::uint16_t address) {
  const std::optional<TCallInstruction> call =
      CallOf(address, ObjectByte(text, 0), ObjectByte(text, 1), ObjectByte(text, 2));
  if (!call) return std::nullopt;
  return call->Called;
}

}  // namespace

std::vector<TCFunction> ListingRoutines(const std::vector<TListingLine>& lines) {
  std::map<std::uint16_t, std::string> labels;
  std::set<std::uint16_t> called;
  std::vector<std::string> pending;
  std::uint16_t last = 0;
  for (const TListingLine& line : lines) {
    if (std::string label = LabelOf(line.Text); !label.empty()) pending.push_back(std::move(label));
    const std::optional<std::uint16_t> address = ResolvedLineAddress(line.Text);
    if (!address) continue;
    last = std::max(last, *address);
    for (std::string& label : pending) labels.emplace(*address, std::move(label));
    pending.clear();
    if (const std::optional<std::uint16_t> target = CalledFrom(line.Text, *address)) called.insert(*target);
  }
  std::vector<TCFunction> routines;
  for (const auto& [address, name] : labels) {
    if (!called.contains(address)) continue;
    if (!routines.empty()) routines.back().End = static_cast<std::uint16_t>(address - 1);
    routines.push_back(TCFunction{name, "", address, last, 0});
  }
  return routines;
}

}  // namespace core
