#pragma once
// Reading the program's link map, whichever linker wrote it: an sdld map
// (told by its area headers), a Keil one (told by its title) or an RL51 one.
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include <vector>

#include "core/program/listings/listing_line.h"
#include "core/program/symbols/map_symbol_sets.h"

namespace core {

// Fills sets (expected empty) from the map at path: an RL51 or Keil map for
// the module moduleName (a Keil map placing the module's code segments by
// the lines of its listing), an sdld map whole, with sfrBits naming its
// absolute symbols that are SFR bits. The error is the system's reason when
// the file cannot be opened or read.
std::error_code ReadMapFile(const std::string& path, std::string_view moduleName,
                            const std::set<std::string>& sfrBits, TMapSymbolSets& sets,
                            const std::vector<TListingLine>& listing = {});

}  // namespace core
