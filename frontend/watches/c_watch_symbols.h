#pragma once
// The symbol sets Add Watch offers in a window on an SDCC program: the
// window's own sets, and the locals of the function the start address lies
// in, placed where they are now (registers in the bank PSW selects, stack
// places from the frame pointer _bp).
#include "core/program/debug_records.h"
#include "frontend/listing/map_symbol_sets.h"

class TTarget;

namespace frontend {

TMapSymbolSets WatchSymbolsNow(const TMapSymbolSets& symbols, const core::TDebugRecords& records, TTarget& target);

}  // namespace frontend
