#pragma once
// The menu bar of the debugger: Files, View, Debug, Watch, Windows.
#include "ui/menu.h"

ui::TMenu DebugMenu();
