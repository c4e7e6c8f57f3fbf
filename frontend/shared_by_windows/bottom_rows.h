#pragma once
// Where a window that runs the desktop's width opens by default: its bottom
// rows, which a listing window opened by F3 leaves free but for its lower
// frame.
#include "ui/geometry.h"

namespace frontend {

// The bottom `rows` rows of the desktop (of an 80x23 one before there is a
// desktop).
ui::TRect BottomRowsOfDesktop(int rows);

}  // namespace frontend
