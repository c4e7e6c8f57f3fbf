#pragma once
// Reading the symbol table of the link map (program.map) for one module: the
// module's code segments and every typed symbol of its own section, plus the
// public symbols of the whole program (code ones into their own set). Only the
// symbol-table lines are recognised, by fixed columns and keywords; every
// other line is ignored.
//
// Symbol line layout (1-based columns): 1 type letter (C, D, I, B, X, or a
// hyphen), 2 colon (or hyphen), 3-6 address, 15-22 the kind between blanks
// (" PUBLIC ", " MODULE ", " ENDMOD ", ...), 31-62 the name.
#include <string>
#include <string_view>
#include <system_error>

#include "core/program/symbols/map_symbol_sets.h"

namespace core {

// Files one map line into the set its type letter and address choose, or
// into none (lines of other layouts).
void AddMapEntry(std::string_view line, TMapSymbolSets& sets);

// Takes the map's lines one by one, in file order.
class TLinkMapReader {
 public:
  // moduleName is compared exactly; an empty name never matches.
  TLinkMapReader(TMapSymbolSets& sets, std::string moduleName);
  void TakeLine(std::string_view line);

 private:
  enum class Stage { SearchingModule, InModule, AfterModule };
  void TakeSearchLine(std::string_view line);
  void TakeModuleLine(std::string_view line);

  TMapSymbolSets& sets_;
  std::string moduleName_;
  Stage stage_ = Stage::SearchingModule;
};

// Fills sets (expected empty) from the map file at path, lines cut at 255
// characters. The error is the system's reason when the file cannot be
// opened or read; the sets then hold what was read before.
std::error_code ReadLinkMap(const std::string& path, std::string_view moduleName, TMapSymbolSets& sets);

}  // namespace core
