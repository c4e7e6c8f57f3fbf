#pragma once
// The thirteen status-line sets of the debugger, chosen by help context.
// Texts are code page 866.
#include <vector>

#include "ui/status_line.h"

namespace frontend {

std::vector<ui::TStatusDef> DebugStatusDefs();

}  // namespace frontend
