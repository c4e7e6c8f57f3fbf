#include "frontend/watches/watch_pick_lists.h"

namespace frontend {

namespace {

void CopyInto(const core::TSymbolSet& from, ui::TStringCollection& to) {
  for (const std::string& entry : from) to.Insert(entry);
}

}  // namespace

TWatchPickLists::TWatchPickLists(const core::TMapSymbolSets& symbols) {
  CopyInto(symbols.DataSymbols, InRam);
  CopyInto(symbols.SfrSymbols, Sfr);
  CopyInto(symbols.XdataSymbols, Auxiliary);
  CopyInto(symbols.BitSymbols, Bit);
  CopyInto(symbols.SfrBitSymbols, SfrBit);
}

}  // namespace frontend
