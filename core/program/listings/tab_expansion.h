#pragma once
// Tabs in source text replaced by blanks up to the next multiple of eight
// columns, counted from the start of the text.
#include <string>
#include <string_view>

namespace core {

std::string ExpandTabs(std::string_view text);

}  // namespace core
