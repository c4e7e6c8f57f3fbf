#pragma once
// The five pick lists of the Add Watch dialog (InRAM, SFR, Auxiliary RAM,
// Bit, SFR Bit) as the list boxes show them: copies of the program's symbol
// sets, in the same order, kept while the dialog is open.
#include "core/program/symbols/map_symbol_sets.h"
#include "ui/collections/string_collection.h"

namespace frontend {

struct TWatchPickLists {
  explicit TWatchPickLists(const core::TMapSymbolSets& symbols);

  ui::TStringCollection InRam{50, 5};
  ui::TStringCollection Sfr{80, 5};
  ui::TStringCollection Auxiliary{20, 5};
  ui::TStringCollection Bit{20, 5};
  ui::TStringCollection SfrBit{40, 5};
};

}  // namespace frontend
