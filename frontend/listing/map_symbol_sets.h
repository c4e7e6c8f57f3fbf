#pragma once
// The sorted symbol sets a listing view keeps from the link map, and the
// code symbols, which sim51 finds its stops by. Each entry is the map
// line's value column (type letter, colon, four hex digits, H, and for bits
// a point and the bit number), one blank and the name, so the sets come in
// order of type letter, address and name.
#include "ui/collections/string_collection.h"

namespace frontend {

struct TMapSymbolSets {
  ui::TStringCollection CodeSegments{5, 5};    // C lines that name a segment
  ui::TStringCollection DataSymbols{50, 5};    // D below 80h and every I
  ui::TStringCollection BitSymbols{20, 5};     // B below 80h
  ui::TStringCollection SfrSymbols{80, 5};     // D from 80h
  ui::TStringCollection SfrBitSymbols{40, 5};  // B from 80h
  ui::TStringCollection XdataSymbols{20, 5};   // X
  ui::TStringCollection CodeSymbols{20, 5};    // C lines that name an address
};

}  // namespace frontend
