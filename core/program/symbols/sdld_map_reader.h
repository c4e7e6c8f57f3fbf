#pragma once
// Reading the map SDCC's linker (sdld) writes into the six symbol sets. The
// map holds one block per area: a header line ("Area ... Addr ... Size"), a
// dashed line, the area's line (name, address, size, attributes in
// parentheses) and the area's symbols, one per line (an optional space
// letter and colon, the value in hex, the name, the module).
//
// The area decides the set: data areas (DSEG, OSEG, the register banks, ...)
// give D entries, ISEG and SSEG I entries, XSEG, PSEG and the other
// external-data areas X entries, BSEG B entries (its values are bit
// addresses), and the absolute area's values from 80h on SFR entries. A
// code area gives one code-segment entry for itself, and its symbols code
// entries. The entries have the layout of the Intel map's (type letter,
// colon, four hex digits, H, a bit number after a point, the name from the
// eleventh character), and the debugger's own symbols (names with a "$" or
// beginning with a point) are left out.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/symbols/map_symbol_sets.h"

namespace core {

// True when the lines include an sdld area header.
bool IsSdldMap(const std::vector<std::string>& lines);

class TSdldMapReader {
 public:
  // sfrBits: names of the absolute area that are SFR bits rather than SFRs
  // (the map cannot tell them apart; SDCC's debug records can).
  TSdldMapReader(TMapSymbolSets& sets, std::set<std::string> sfrBits);
  void TakeLine(std::string_view line);

  enum class AreaKind { Code, Data, Indirect, External, Bit, Absolute };

 private:
  enum class Stage { Symbols, AreaDashes, AreaLine };
  void TakeAreaLine(std::string_view line);
  void TakeSymbolLine(std::string_view line);

  TMapSymbolSets& sets_;
  std::set<std::string> sfrBits_;
  Stage stage_ = Stage::Symbols;
  AreaKind area_ = AreaKind::Code;
};

}  // namespace core
