#pragma once
// The menu bar of the debugger: Files, View, Debug, Watch, Windows. With a
// record of the run kept, the Debug menu ends in the moves back in it.
#include "ui/menu.h"

namespace frontend {

ui::TMenu DebugMenu(bool history = false);

}  // namespace frontend
