/*
 * Recognises the assembler's numbered lines by their fixed columns and looks for relocation marks
 * between their object bytes. HasRelocationMarks relies on IsSdccListingLine to turn away other
 * text first.
 */
#include "core/program/sdcc_listing_lines.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace core {

namespace {

constexpr std::size_t kBytesStart = 13;  // 0-based
constexpr std::size_t kBytesEnd = 34;    // seven bytes reach into the cycle column
constexpr std::size_t kNumberStart = 34;
constexpr std::size_t kNumberEnd = 39;  // one past the field

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Field(std::string_view line, std::size_t begin, std::size_t end) {
  if (begin >= line.size()) return {};
  return line.substr(begin, std::min(end, line.size()) - begin);
}

}  // namespace

bool IsSdccListingLine(std::string_view line) {
  const std::string_view number = Field(line, kNumberStart, kNumberEnd);
  if (number.size() != kNumberEnd - kNumberStart || !IsDigit(number.back())) return false;
  // Cannot be npos, since the last character is known to be a digit. From here on only digits may
  // follow: "   17" passes, " 1 17" does not.
  const std::size_t digits = number.find_first_not_of(' ');
  if (!std::all_of(number.begin() + static_cast<std::ptrdiff_t>(digits), number.end(), IsDigit)) return false;
  return line.size() == kNumberEnd || line[kNumberEnd] == ' ';
}

bool HasRelocationMarks(std::string_view line) {
  if (!IsSdccListingLine(line)) return false;
  const std::string_view field = Field(line, kBytesStart, kBytesEnd + 1);
  // Each step covers two digits and the character after them: 02s00r00 is decided at the s, while
  // 02 00 00 runs on to the blanks and gives false.
  for (std::size_t at = 0; at + 2 < field.size() && IsHexDigit(field[at]) && IsHexDigit(field[at + 1]);
       at += 3)
    if (field[at + 2] != ' ' && !IsHexDigit(field[at + 2])) return true;
  return false;
}

}  // namespace core
