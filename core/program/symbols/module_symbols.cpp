/*
 * Builds one shared symbol collection from two sources: the link map first, then the debug
 * records, which also tell the map reader which absolute names are SFR bits.
 */
#include "core/program/symbols/module_symbols.h"

#include "core/program/symbols/c_symbol_entries.h"
#include "core/program/symbols/map_file_reader.h"

namespace core {

std::shared_ptr<const TMapSymbolSets> ReadModuleSymbols(const std::string& mapFile, const std::string& moduleName,
                                                        const TDebugRecords& records,
                                                        const std::vector<TListingLine>& listing,
                                                        std::error_code& error) {
  auto sets = std::make_shared<TMapSymbolSets>();
  error = ReadMapFile(mapFile, moduleName, SfrBitNames(records), *sets, listing);
  // This runs even when error is set, so the C symbols do not depend on a readable map.
  AddCSymbols(records, *sets);
  return sets;
}

}  // namespace core
