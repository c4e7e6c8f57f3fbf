#pragma once
// The symbol sets of a listing window from a Keil linker map, as an RL51
// map gives them: the module's own symbols of every space and its code
// segments, and the public symbols of the other modules. A code segment's
// base is where the module's own part of it begins, which the listing's
// lines and the module's LINE# records tell.
#include <string>
#include <vector>

#include "core/keil/link_map.h"
#include "core/program/listings/listing_line.h"
#include "core/program/symbols/map_symbol_sets.h"

namespace core {

// Whether the map's lines are those of a Keil linker (BL51, LX51, L51).
bool IsKeilMap(const std::vector<std::string>& lines);

void AddKeilMapSymbols(const keil::LinkMap& map, const std::string& moduleName,
                       const std::vector<TListingLine>& listing, TMapSymbolSets& sets);

}  // namespace core
