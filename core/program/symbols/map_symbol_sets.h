#pragma once
// The sorted symbol sets of a module read from the link map (and, for a
// program SDCC built, from its debug records), and the code symbols, which
// sim51 finds its stops by. Each entry is the map
// line's value column (type letter, colon, four hex digits, H, and for bits
// a point and the bit number), one blank and the name, so the sets come in
// order of type letter, address and name.
#include "core/program/symbols/symbol_set.h"

namespace core {

struct TMapSymbolSets {
  TSymbolSet CodeSegments;   // C lines that name a segment
  TSymbolSet DataSymbols;    // D below 80h and every I
  TSymbolSet BitSymbols;     // B below 80h
  TSymbolSet SfrSymbols;     // D from 80h
  TSymbolSet SfrBitSymbols;  // B from 80h
  TSymbolSet XdataSymbols;   // X
  TSymbolSet CodeSymbols;    // C lines that name an address
};

}  // namespace core
