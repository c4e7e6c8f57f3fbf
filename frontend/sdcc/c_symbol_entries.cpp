#include "frontend/sdcc/c_symbol_entries.h"

#include "mcs51/hex_text.h"

namespace frontend {

namespace {

constexpr std::uint16_t kFirstSfr = 0x80;
constexpr std::uint16_t kFirstBitByte = 0x20;
constexpr std::size_t kValueWidth = 9;

bool IsFunction(const core::TCSymbol& symbol) { return symbol.Type.rfind("DF", 0) == 0; }

std::string ValueText(char space, std::uint16_t address) {
  return std::string(1, space) + ':' + mcs51::HexWordText(address) + 'H';
}

std::optional<std::string> ValueColumn(const core::TCSymbol& symbol) {
  const std::uint16_t address = *symbol.Address;
  switch (symbol.Space) {
    case 'E': return ValueText('D', address);
    case 'G': return ValueText('I', address);
    case 'F':
    case 'P': return ValueText('X', address);
    case 'H': {
      const std::uint16_t byte = address < kFirstSfr ? kFirstBitByte + address / 8 : address & 0xF8;
      return ValueText('B', byte) + '.' + static_cast<char>('0' + (address & 7));
    }
    default: return std::nullopt;
  }
}

ui::TStringCollection* SetOf(char letter, TMapSymbolSets& sets) {
  switch (letter) {
    case 'D':
    case 'I': return &sets.DataSymbols;
    case 'X': return &sets.XdataSymbols;
    default: return &sets.BitSymbols;
  }
}

bool IsEntrySymbol(const core::TCSymbol& symbol) {
  return symbol.Scope != 'L' && symbol.Address && !IsFunction(symbol);
}

// The first of the registers "rN" that hold the local, when they follow one
// another upward, as the bytes of a number lie in memory.
std::optional<std::uint8_t> FirstRegister(const std::vector<std::string>& registers) {
  std::optional<std::uint8_t> first;
  for (std::size_t i = 0; i < registers.size(); ++i) {
    const std::string& name = registers[i];
    if (name.size() != 2 || name[0] != 'r' || name[1] < '0' || name[1] > '7') return std::nullopt;
    const auto number = static_cast<std::uint8_t>(name[1] - '0');
    if (i == 0) first = number;
    if (number != *first + i) return std::nullopt;
  }
  return first;
}

bool OwnedBy(const std::string& owner, const std::string& function) {
  if (owner == function) return true;
  const std::size_t dot = owner.rfind('.');
  return dot != std::string::npos && owner.compare(dot + 1, std::string::npos, function) == 0;
}

bool IsLocalWithPlace(const core::TCSymbol& symbol) {
  return symbol.Scope == 'L' && (symbol.OnStack || FirstRegister(symbol.Registers));
}

void InsertEntry(ui::TStringCollection& set, const std::string& value, const std::string& name) {
  std::string entry = value;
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

void AddCLocals(const core::TDebugRecords& records, const TLocalPlaces& places, TMapSymbolSets& sets) {
  const core::TCFunction* function = core::FunctionAt(records, places.pc);
  if (function == nullptr) return;
  for (const core::TCSymbol& symbol : records.Symbols) {
    if (symbol.Scope != 'L' || !OwnedBy(symbol.Owner, function->Name)) continue;
    if (const std::optional<std::uint8_t> first = FirstRegister(symbol.Registers)) {
      InsertEntry(sets.DataSymbols, ValueText('D', static_cast<std::uint16_t>(places.bankBase + *first)), symbol.Name);
    } else if (symbol.OnStack && places.framePointer) {
      const auto address = static_cast<std::uint8_t>(*places.framePointer + symbol.StackOffset);
      InsertEntry(sets.DataSymbols, ValueText('I', address), symbol.Name);
    }
  }
}

std::set<std::string> SfrBitNames(const core::TDebugRecords& records) {
  std::set<std::string> names;
  for (const core::TCSymbol& symbol : records.Symbols)
    if (symbol.Space == 'J') names.insert("_" + symbol.Name);
  return names;
}

const core::TCSymbol* CSymbolOfEntry(const core::TDebugRecords& records, std::string_view entry) {
  if (entry.size() <= kValueWidth + 1) return nullptr;
  std::string_view name = entry.substr(kValueWidth + 1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (const core::TCSymbol& symbol : records.Symbols)
    if ((IsEntrySymbol(symbol) || IsLocalWithPlace(symbol)) && symbol.Name == name) return &symbol;
  return nullptr;
}

}  // namespace frontend
