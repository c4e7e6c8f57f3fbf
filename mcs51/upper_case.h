#pragma once
// ASCII upper-casing, as the 8051's assemblers and linkers compare names:
// only a-z change, so code page 866 letters and every other byte stay.
#include <string>
#include <string_view>

namespace mcs51 {

std::string UpperCase(std::string_view text);

}  // namespace mcs51
