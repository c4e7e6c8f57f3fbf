#include "frontend/watches/c_watch_symbols.h"

#include "core/variables/target_memory.h"
#include "core/variables/variable_place.h"
#include "frontend/watches/c_place_text.h"
#include "mcs51/hex_text.h"
#include "target/target.h"

namespace frontend {

namespace {

constexpr std::size_t kValueWidth = 9;

void CopyInto(const ui::TStringCollection& from, ui::TStringCollection& to) {
  for (const auto& entry : from) to.Insert(*entry);
}

ui::TStringCollection& SetOf(const core::TCPlace& place, TMapSymbolSets& sets) {
  if (place.IsBit) return sets.BitSymbols;
  return place.Space == core::TSpace::Xdata ? sets.XdataSymbols : sets.DataSymbols;
}

}  // namespace

TMapSymbolSets WatchSymbolsNow(const TMapSymbolSets& symbols, const core::TProgramVariables& program, TTarget& target) {
  TMapSymbolSets sets;
  CopyInto(symbols.CodeSegments, sets.CodeSegments);
  CopyInto(symbols.DataSymbols, sets.DataSymbols);
  CopyInto(symbols.BitSymbols, sets.BitSymbols);
  CopyInto(symbols.SfrSymbols, sets.SfrSymbols);
  CopyInto(symbols.SfrBitSymbols, sets.SfrBitSymbols);
  CopyInto(symbols.XdataSymbols, sets.XdataSymbols);
  const std::uint16_t pc = mcs51::HexWord(StartText);
  core::TTargetMemory memory(target);
  for (const core::TCVariable* local : program.LocalsAt(pc)) {
    const core::TCValue value = core::PlaceVariable(program, *local, pc, memory);
    if (!HasPlace(value) || value.Place.Space == core::TSpace::Code) continue;
    std::string entry = MapFormPlace(value.Place);
    entry.resize(kValueWidth, ' ');
    SetOf(value.Place, sets).Insert(entry + ' ' + local->Name);
  }
  return sets;
}

}  // namespace frontend
