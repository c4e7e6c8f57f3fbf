#pragma once
// Writing a value the user types into a C variable: an integer as C writes
// it (-2, 200, 0x7F, 'A'), the name of an enum's value, a float, a pointer
// as an address (0x1234, or X:0x1234 for a generic pointer, whose space
// byte follows the letter), 0 or 1 into a bit. A number that does not fit
// the type, a struct or array as a whole and a value that cannot be
// trusted are refused.
#include <string>
#include <string_view>

#include "core/variables/c_value.h"

namespace core {

class TProgramVariables;

// The reason when nothing was written; empty on success.
std::string WriteValue(const TProgramVariables& program, const TCValue& value, std::string_view text,
                       TMemoryAccess& memory);

}  // namespace core
