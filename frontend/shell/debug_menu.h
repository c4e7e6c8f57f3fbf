#pragma once
// The menu bar of the debugger: Files, View, Debug, Watch, Windows.
#include "ui/menu.h"

namespace frontend {

ui::TMenu DebugMenu();

}  // namespace frontend
