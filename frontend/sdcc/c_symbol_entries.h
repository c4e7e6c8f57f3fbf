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

#include "core/program/debug_records.h"
#include "frontend/listing/map_symbol_sets.h"

namespace frontend {

void AddCSymbols(const core::TDebugRecords& records, TMapSymbolSets& sets);

// Where the locals of the function that holds pc are now: those in
// registers in the register bank at bankBase (R0's address), those on the
// stack at the frame pointer's value plus their offset, when there is a
// frame pointer.
struct TLocalPlaces {
  std::uint16_t pc = 0;
  std::uint8_t bankBase = 0;
  std::optional<std::uint8_t> framePointer;
};

// The locals of that function as entries under their C names: registers
// as D entries (R0 of the bank on), stack places as I entries.
void AddCLocals(const core::TDebugRecords& records, const TLocalPlaces& places, TMapSymbolSets& sets);

// The map's names of the absolute symbols the records declare SFR bits.
std::set<std::string> SfrBitNames(const core::TDebugRecords& records);

// The global, static or local the entry text names (the name after the
// value column), if the records have one with a place.
const core::TCSymbol* CSymbolOfEntry(const core::TDebugRecords& records, std::string_view entry);

}  // namespace frontend
