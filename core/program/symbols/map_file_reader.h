#pragma once
// Reading the program's link map, whichever linker wrote it: an sdld map
// (told by its area headers) or an RL51 one.
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "core/program/symbols/map_symbol_sets.h"

namespace core {

// Fills sets (expected empty) from the map at path: an RL51 map for the
// module moduleName, an sdld map whole, with sfrBits naming its absolute
// symbols that are SFR bits. The error is the system's reason when the
// file cannot be opened or read.
std::error_code ReadMapFile(const std::string& path, std::string_view moduleName,
                            const std::set<std::string>& sfrBits, TMapSymbolSets& sets);

}  // namespace core
