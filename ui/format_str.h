#pragma once
// The framework's format routine for numbers and texts in views:
//   %d  a signed number in decimal, a minus sign in front if negative
//   %x  the number as an unsigned 32-bit value in upper-case hexadecimal
//   %s  a text
// A width w (%5d) right-aligns the item in exactly w characters, filled on
// the left with blanks, or with the digit 0 when the width starts with 0
// (%05d) - in front of a minus sign as well; an item longer than w keeps
// only its rightmost w characters. "%%" is a percent sign. Each specifier
// takes the next argument; a missing argument counts as 0 or empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

using TFormatArg = std::variant<std::int64_t, std::string>;

std::string FormatStr(std::string_view format, const std::vector<TFormatArg>& args);

}  // namespace ui
