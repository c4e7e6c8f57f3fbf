#pragma once
// The C globals and statics of SDCC's debug records as entries of the
// symbol sets, under their C names: internal RAM (direct and indirect),
// external RAM and bits, in the layout of the map's entries. The SFRs and
// SFR bits stay the map's; functions, code, stack and register symbols
// have no entry.
#include <set>
#include <string>

#include "core/program/debug_records.h"
#include "core/program/symbols/map_symbol_sets.h"

namespace core {

void AddCSymbols(const core::TDebugRecords& records, TMapSymbolSets& sets);

// The map's names of the absolute symbols the records declare SFR bits.
std::set<std::string> SfrBitNames(const core::TDebugRecords& records);

}  // namespace core
