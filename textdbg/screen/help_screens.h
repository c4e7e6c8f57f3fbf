#pragma once
// The three help screens: the default menu (F1, F5), the menu of controls
// (Ctrl-F1) and the access to resources (Alt-F1).
#include <string>
#include <vector>

namespace textdbg {

enum class HelpScreen { Default, Controls, Resources };

// The screen's lines, line 1 first; at most 22.
const std::vector<std::string>& HelpLines(HelpScreen screen);

}  // namespace textdbg
