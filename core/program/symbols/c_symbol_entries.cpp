/*
 * Turns C symbols of the debug records into text entries of a value column and a name, and sorts
 * them into the data, external data or bit set. AddCSymbols filters with IsEntrySymbol before
 * ValueColumn reads the address, and the first letter of the finished value then picks the set.
 */
#include "core/program/symbols/c_symbol_entries.h"

#include <optional>

#include "mcs51/hex_text.h"

namespace core {

namespace {

constexpr std::uint16_t kFirstSfr = 0x80;
constexpr std::uint16_t kFirstBitByte = 0x20;
constexpr std::size_t kValueWidth = 9;

bool IsFunction(const core::TCSymbol& symbol) { return symbol.Type.rfind("DF", 0) == 0; }

std::string ValueText(char space, std::uint16_t address) {
  return std::string(1, space) + ':' + mcs51::HexWordText(address) + 'H';
}

std::optional<std::string> ValueColumn(const core::TCSymbol& symbol) {
  // Relies on IsEntrySymbol having found an address; the optional is not checked here.
  const std::uint16_t address = *symbol.Address;
  switch (symbol.Space) {
    case 'E': return ValueText('D', address);
    case 'G': return ValueText('I', address);
    case 'F':
    case 'P': return ValueText('X', address);
    case 'H': {
      // Bits below 80h lie in the bytes from 20h on, so bit 0Ah is bit 2 of byte 21h. From 80h the
      // byte is the address without its low three bits: 97h is bit 7 of 90h.
      const std::uint16_t byte = address < kFirstSfr ? kFirstBitByte + address / 8 : address & 0xF8;
      return ValueText('B', byte) + '.' + static_cast<char>('0' + (address & 7));
    }
    default: return std::nullopt;
  }
}

TSymbolSet* SetOf(char letter, TMapSymbolSets& sets) {
  switch (letter) {
    case 'D':
    case 'I': return &sets.DataSymbols;
    case 'X': return &sets.XdataSymbols;
    // Only B is left here, as ValueColumn makes no other letters.
    default: return &sets.BitSymbols;
  }
}

bool IsEntrySymbol(const core::TCSymbol& symbol) {
  return symbol.Scope != 'L' && symbol.Address && !IsFunction(symbol);
}

void InsertEntry(TSymbolSet& set, const std::string& value, const std::string& name) {
  std::string entry = value;
  // Pads values without a bit number to the width of those with one, so the names line up.
  entry.resize(kValueWidth, ' ');
  set.Insert(entry + ' ' + name);
}

}  // namespace

void AddCSymbols(const core::TDebugRecords& records, TMapSymbolSets& sets) {
  for (const core::TCSymbol& symbol : records.Symbols) {
    if (!IsEntrySymbol(symbol)) continue;
    const std::optional<std::string> value = ValueColumn(symbol);
    if (!value) continue;
    InsertEntry(*SetOf((*value)[0], sets), *value, symbol.Name);
  }
}

std::set<std::string> SfrBitNames(const core::TDebugRecords& records) {
  std::set<std::string> names;
  for (const core::TCSymbol& symbol : records.Symbols)
    if (symbol.Space == 'J') names.insert("_" + symbol.Name);
  return names;
}

}  // namespace core
