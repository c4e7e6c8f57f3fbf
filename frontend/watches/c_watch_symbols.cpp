#include "frontend/watches/c_watch_symbols.h"

#include "core/variables/target_memory.h"
#include "core/variables/variable_place.h"
#include "frontend/watches/c_place_text.h"
#include "mcs51/hex_text.h"
#include "target/target.h"

namespace frontend {

namespace {

constexpr std::size_t kValueWidth = 9;

core::TSymbolSet& SetOf(const core::TCPlace& place, core::TMapSymbolSets& sets) {
  if (place.IsBit) return sets.BitSymbols;
  return place.Space == core::TSpace::Xdata ? sets.XdataSymbols : sets.DataSymbols;
}

}  // namespace

core::TMapSymbolSets WatchSymbolsNow(const core::TMapSymbolSets& symbols, const core::TProgramVariables& program, TTarget& target) {
  core::TMapSymbolSets sets = symbols;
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
