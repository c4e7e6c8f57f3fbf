#pragma once
// The C globals and statics of SDCC's debug records as entries of the
// symbol sets, under their C names: internal RAM (direct and indirect),
// external RAM and bits, in the layout of the map's entries. The SFRs and
// SFR bits stay the map's; functions, code, stack and register symbols
// have no entry.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "frontend/listing/map_symbol_sets.h"
#include "frontend/sdcc/debug_records.h"

void AddCSymbols(const TDebugRecords& records, TMapSymbolSets& sets);

// The map's names of the absolute symbols the records declare SFR bits.
std::set<std::string> SfrBitNames(const TDebugRecords& records);

// The global or static the entry text names (the name after the value
// column), if the records have one with an address.
const TCSymbol* CSymbolOfEntry(const TDebugRecords& records, std::string_view entry);
