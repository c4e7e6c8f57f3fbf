#pragma once
// The symbol sets of one module of the program: those the link map gives
// it, and, with SDCC's debug records, the C globals and statics under their
// C names.
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/program/debug_records.h"
#include "core/program/listings/listing_line.h"
#include "core/program/symbols/map_symbol_sets.h"

namespace core {

// Reads the map at mapFile for the module moduleName (listing: the module's
// listing lines, which place a Keil map's code segments). error is the
// system's reason when the map cannot be read; the sets then hold what was
// read before, and the records' C symbols.
std::shared_ptr<const TMapSymbolSets> ReadModuleSymbols(const std::string& mapFile, const std::string& moduleName,
                                                        const TDebugRecords& records,
                                                        const std::vector<TListingLine>& listing,
                                                        std::error_code& error);

}  // namespace core
