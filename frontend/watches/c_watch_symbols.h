#pragma once
// The symbol sets Add Watch offers in a window on an SDCC program: the
// window's own sets, and the locals of the function the start address lies
// in, where they are now (registers of the function's bank, the stack
// frame of a reentrant function, fixed places), in the set of their space.
// A local with no place at this stop is not offered.
#include "core/variables/program_variables.h"
#include "core/program/symbols/map_symbol_sets.h"

class TTarget;

namespace frontend {

core::TMapSymbolSets WatchSymbolsNow(const core::TMapSymbolSets& symbols, const core::TProgramVariables& program, TTarget& target);

}  // namespace frontend
