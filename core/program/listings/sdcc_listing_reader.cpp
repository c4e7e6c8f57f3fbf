/*
 * Turns the numbered lines of an SDCC assembler listing, one at a time, into lines of the
 * debugger's own layout. TakeLine first lets an .area or .module statement change the reader's
 * state and only then builds the line. Lines must therefore arrive in listing order, because the
 * area flag set by one statement decides for the lines up to the next whether their locations
 * count as code.
 */
#include "core/program/listings/sdcc_listing_reader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/program/sdcc_listing_lines.h"
#include "core/program/listings/tab_expansion.h"
#include "core/program/listings/token_scanner.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

constexpr std::size_t kLocationStart = 6;  // 0-based
constexpr std::size_t kLocationWidth = 6;
constexpr std::size_t kBytesStart = 13;
constexpr std::size_t kBytesEnd = 34;  // seven bytes reach into the cycle column
constexpr std::size_t kSourceStart = 40;
// The source column of the debugger's listing lines, 0-based.
constexpr std::size_t kListingSourceColumn = 29;
constexpr std::size_t kMaxModuleName = 79;
constexpr std::size_t kMarkedColumns = 11;
// As long as the file reader lets any listing line be.
constexpr std::size_t kMaxLineLength = 255;

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view Field(std::string_view line, std::size_t begin, std::size_t end) {
  if (begin >= line.size()) return {};
  return line.substr(begin, std::min(end, line.size()) - begin);
}

bool HasLocation(std::string_view line) {
  const std::string_view location = Field(line, kLocationStart, kLocationStart + kLocationWidth);
  return location.size() == kLocationWidth && std::all_of(location.begin(), location.end(), IsHexDigit);
}

// The object bytes as hex digits run together.
std::string ObjectBytes(std::string_view line) {
  std::string bytes;
  const std::string_view field = Field(line, kBytesStart, kBytesEnd);
  // Bytes stand three columns apart and the first pair that is not hex ends the run, so a
  // three-byte instruction stops at the blanks before the cycle count.
  for (std::size_t at = 0; at + 1 < field.size() && IsHexDigit(field[at]) && IsHexDigit(field[at + 1]);
       at += 3)
    bytes += mcs51::UpperCase(field.substr(at, 2));
  return bytes;
}

// The first word of the source statement, lower-cased.
std::string Directive(std::string_view source) {
  const std::size_t begin = source.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  std::size_t end = begin;
  while (end < source.size() && source[end] != ' ' && source[end] != '\t') ++end;
  std::string word(source.substr(begin, end - begin));
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

std::string_view AfterDirective(std::string_view source) {
  const std::size_t begin = source.find_first_not_of(" \t");
  const std::size_t end = source.find_first_of(" \t", begin);
  return end == std::string_view::npos ? std::string_view{} : source.substr(end);
}

// SDCC's code areas, for the ".area" statements that name no attributes.
bool IsCodeAreaName(const std::string& upperName) {
  static constexpr std::array<std::string_view, 8> names = {"CSEG",  "HOME",    "CONST", "CABS",
                                                            "XINIT", "GSFINAL", "_CODE", "CODE"};
  // Matched by its beginning, so that GSINIT0 to GSINIT5 count as well; the names in the table
  // must match whole.
  if (upperName.rfind("GSINIT", 0) == 0) return true;
  return std::find(names.begin(), names.end(), upperName) != names.end();
}

}  // namespace

void TSdccListingReader::TakeAreaStatement(std::string_view source) {
  const std::string rest = mcs51::UpperCase(AfterDirective(source));
  // ExtractToken moves the shared TokenPos as a side effect, here and in TakeModuleStatement.
  const std::string name = ExtractToken(rest);
  const std::size_t attributes = rest.find('(');
  // Attributes outweigh the name, and the search starts at the parenthesis: (ABS,CODE) is code and
  // (XDATA) is not, whatever the area is called.
  inCode_ = attributes == std::string::npos ? IsCodeAreaName(name)
                                            : rest.find("CODE", attributes) != std::string::npos;
}

void TSdccListingReader::TakeModuleStatement(std::string_view source) {
  result_.ModuleName = mcs51::UpperCase(ExtractToken(AfterDirective(source))).substr(0, kMaxModuleName);
}

void TSdccListingReader::TakeLine(std::string_view line) {
  // Continuation lines carry no line number, so they end here and their bytes do not reach the
  // result.
  if (!core::IsSdccListingLine(line)) return;
  const std::string_view source = Field(line, kSourceStart, line.size());
  const std::string directive = Directive(source);
  if (directive == ".area") TakeAreaStatement(source);
  if (directive == ".module") TakeModuleStatement(source);
  std::string text(kListingSourceColumn, ' ');
  if (!inCode_ || !HasLocation(line)) {
    std::fill_n(text.begin(), kMarkedColumns, kNonCodeMark);
  } else {
    const std::string_view location = Field(line, kLocationStart, kLocationStart + kLocationWidth);
    // The first two of the six digits are dropped: 00012A gives 012A.
    text.replace(0, 4, mcs51::UpperCase(location.substr(2)));
    // From offset 5 at most 23 digits fit, which keeps a blank before the source; replacing as
    // many characters as are inserted leaves the text 29 long.
    const std::string bytes = ObjectBytes(line).substr(0, kListingSourceColumn - 6);
    text.replace(5, bytes.size(), bytes);
  }
  // Expanded before it is joined on, so tab stops count from the start of the source and not of
  // the line.
  text += ExpandTabs(source);
  // The limit includes the 29 leading columns, which leaves 226 for the source.
  result_.Lines.emplace_back(std::string_view(text).substr(0, kMaxLineLength));
}

}  // namespace core
