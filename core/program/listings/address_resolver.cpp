#include "core/program/listings/address_resolver.h"

#include <algorithm>

#include "core/program/listings/token_scanner.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"
#include "target/target.h"

namespace core {

namespace {

constexpr std::size_t kMarkedColumns = 11;
// 0-based index of the object-byte column (column 6).
constexpr std::size_t kObjectColumn = 5;

struct SegmentState {
  bool absolute = true;
  bool relocated = false;
  std::uint16_t base = 0;
};

void MarkNonCode(std::string& text) {
  std::fill_n(text.begin(), std::min(text.size(), kMarkedColumns), kNonCodeMark);
}

void Overwrite(std::string& text, std::size_t at, std::string_view with) {
  for (std::size_t i = 0; i < with.size() && at + i < text.size(); ++i) text[at + i] = with[i];
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// A location column: four upper-case hex digits and a blank (or the end of
// the line). Checking all five columns, not only the first character, keeps
// page titles ("A51 MACRO ASSEMBLER") and symbol-table rows ("DPH. . .  D
// ADDR") that the code part of a listing also holds from passing as code.
bool BeginsWithLocation(const std::string& text) {
  if (text.size() < 4 || (text.size() > 4 && text[4] != ' ')) return false;
  return std::all_of(text.begin(), text.begin() + 4, IsUpperHexDigit);
}

bool IsSegmentNameChar(char c) {
  return c == '?' || c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// The segment name after RSEG, question marks included: the compilers name
// their segments ?PR?MODULE, ?CO?MODULE, ?PR?FUNCTION?MODULE, and the bare
// identifier between the question marks ("PR") would name all of them.
std::string SegmentName(const std::string& upper, std::size_t from) {
  std::size_t begin = upper.find_first_not_of(' ', from);
  if (begin == std::string::npos) return {};
  std::size_t end = begin;
  while (end < upper.size() && IsSegmentNameChar(upper[end])) ++end;
  return upper.substr(begin, end - begin);
}

// The entry of the segment with exactly this name, else the first entry that
// contains the name; an empty name (an RSEG without one) names no segment.
const std::string* FindCodeSegment(const TSymbolSet& codeSegments, const std::string& name) {
  if (name.empty()) return nullptr;
  constexpr std::size_t kNameStart = 10;
  for (const auto& entry : codeSegments)
    if (entry.size() > kNameStart && entry.compare(kNameStart, std::string::npos, name) == 0)
      return &entry;
  for (const auto& entry : codeSegments)
    if (entry.find(name) != std::string::npos) return &entry;
  return nullptr;
}

// " CSEG " anywhere, or " CSEG" ending the line: a bare CSEG statement has
// nothing after it once the line end is gone.
bool SelectsAbsoluteCode(const std::string& upper) {
  constexpr std::string_view keyword = " CSEG";
  for (std::size_t at = upper.find(keyword); at != std::string::npos; at = upper.find(keyword, at + 1)) {
    const std::size_t after = at + keyword.size();
    if (after == upper.size() || upper[after] == ' ') return true;
  }
  return false;
}

void SelectSegment(const std::string& text, const TSymbolSet& codeSegments, SegmentState& state) {
  const std::string upper = mcs51::UpperCase(text);
  if (SelectsAbsoluteCode(upper)) {
    state.absolute = true;
    return;
  }
  state.absolute = false;
  const std::size_t rseg = upper.find(" RSEG ");
  if (rseg == std::string::npos) return;  // data, bit or external segments
  const std::string* entry = FindCodeSegment(codeSegments, SegmentName(upper, rseg + 6));
  state.relocated = entry != nullptr;
  if (entry)
    state.base = mcs51::HexWord(entry->size() > 2 ? std::string_view(*entry).substr(2) : std::string_view{});
}

// The object bytes count only where they stand in the object column: on a
// line without any, the next token is the line number, which must not be
// taken for bytes.
std::size_t ObjectByteCount(const std::string& text) {
  const std::string bytes = NextToken(text);
  const std::size_t start = TokenPos - bytes.size() - 1;
  if (bytes.empty() || start != kObjectColumn) return 0;
  return bytes.size() / 2;
}

void ResolveCodeLine(std::string& text, const SegmentState& state, TTarget& target) {
  std::uint16_t address = mcs51::HexWord(ExtractToken(text));
  const std::size_t byteCount = ObjectByteCount(text);
  if (!state.absolute) {
    address = static_cast<std::uint16_t>(address + state.base);
    Overwrite(text, 0, mcs51::HexWordText(address));
  }
  for (std::size_t i = 0; i < byteCount; ++i)
    Overwrite(text, kObjectColumn + 2 * i,
              mcs51::HexByteText(target.ReadCode(static_cast<std::uint16_t>(address + i))));
}

void ResolveLine(std::string& text, const TSymbolSet& codeSegments, SegmentState& state,
                 TTarget& target) {
  const char first = text.empty() ? '\0' : text[0];
  if (first == '-') {
    SelectSegment(text, codeSegments, state);
    MarkNonCode(text);
  } else if (!BeginsWithLocation(text) || (!state.absolute && !state.relocated) ||
             mcs51::UpperCase(text).find(" ORG ") != std::string::npos) {
    MarkNonCode(text);
  } else {
    ResolveCodeLine(text, state, target);
  }
}

}  // namespace

void ResolveAddresses(std::vector<TListingLine>& lines, const TSymbolSet& codeSegments,
                      TTarget& target) {
  SegmentState state;
  for (TListingLine& line : lines) ResolveLine(line.Text, codeSegments, state, target);
}

}  // namespace core
