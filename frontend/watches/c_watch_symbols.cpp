#include "frontend/watches/c_watch_symbols.h"

#include "frontend/sdcc/c_symbol_entries.h"
#include "mcs51/hex_text.h"
#include "target/target.h"

namespace frontend {

namespace {

constexpr std::uint16_t kPsw = 0xD0;
constexpr std::uint8_t kBankBits = 0x18;
constexpr std::string_view kFramePointer = " _bp";

void CopyInto(const ui::TStringCollection& from, ui::TStringCollection& to) {
  for (const auto& entry : from) to.Insert(*entry);
}

// The value of SDCC's frame pointer, when the map names it.
std::optional<std::uint8_t> FramePointer(const ui::TStringCollection& data, TTarget& target) {
  for (const auto& entry : data) {
    const std::string& text = *entry;
    if (text.size() > kFramePointer.size() && text.compare(text.size() - kFramePointer.size(), kFramePointer.size(),
                                                           kFramePointer) == 0)
      return target.ReadInRam(mcs51::HexWord(std::string_view(text).substr(2)));
  }
  return std::nullopt;
}

}  // namespace

TMapSymbolSets WatchSymbolsNow(const TMapSymbolSets& symbols, const core::TDebugRecords& records, TTarget& target) {
  TMapSymbolSets sets;
  CopyInto(symbols.CodeSegments, sets.CodeSegments);
  CopyInto(symbols.DataSymbols, sets.DataSymbols);
  CopyInto(symbols.BitSymbols, sets.BitSymbols);
  CopyInto(symbols.SfrSymbols, sets.SfrSymbols);
  CopyInto(symbols.SfrBitSymbols, sets.SfrBitSymbols);
  CopyInto(symbols.XdataSymbols, sets.XdataSymbols);
  TLocalPlaces places;
  places.pc = mcs51::HexWord(StartText);
  places.bankBase = static_cast<std::uint8_t>(target.ReadSfr(kPsw) & kBankBits);
  places.framePointer = FramePointer(symbols.DataSymbols, target);
  AddCLocals(records, places, sets);
  return sets;
}

}  // namespace frontend
