#pragma once
// The edit-template rule of the value editors: a typed text is accepted when
// it has the template's length and, position by position, a hexadecimal digit
// (either case) where the template has 'x', 0 or 1 where it has 'b', and the
// template's own character everywhere else.
#include <string_view>

namespace core {

bool MatchesEditTemplate(std::string_view text, std::string_view editTemplate);

}  // namespace core
