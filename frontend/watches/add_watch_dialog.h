#pragma once
// The "Add Watch" dialog, opened by a listing view on Ctrl-F7 with its own
// symbol sets as the five pick lists (InRAM, SFR, Auxiliary RAM, Bit, SFR
// Bit). It runs modally on the application's desktop; on OK every non-empty
// input line becomes one watch, all with the dialog's count and format,
// appended to the Watches window in field order. Cancel adds nothing.
#include "frontend/map_symbol_sets.h"

void ExecuteAddWatchDialog(const TMapSymbolSets& symbols);
