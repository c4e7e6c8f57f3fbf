#include "core/keil/keil_variable_symbols.h"

#include <iterator>
#include <optional>

namespace keil {

namespace {

constexpr std::uint16_t kFirstSfr = 0x80;
constexpr std::uint16_t kFirstBitByte = 0x20;
constexpr int kBitsPerByte = 8;

// SDCC's letter for the space: E data, I SFR, G idata, F xdata, H bit,
// J SFR bit; none for code and numbers.
std::optional<char> SpaceLetter(const Symbol& symbol) {
  switch (symbol.space) {
    case Space::kData: return symbol.address < kFirstSfr ? 'E' : 'I';
    case Space::kIdata: return 'G';
    case Space::kXdata: return 'F';
    case Space::kBit: return symbol.address < kFirstSfr ? 'H' : 'J';
    default: return std::nullopt;
  }
}

// A bit's address in the bit space, from the byte that holds it.
std::uint16_t BitAddress(const Symbol& symbol) {
  const std::uint16_t bit = symbol.bit.value_or(0);
  if (symbol.address >= kFirstSfr) return static_cast<std::uint16_t>(symbol.address + bit);
  return static_cast<std::uint16_t>((symbol.address - kFirstBitByte) * kBitsPerByte + bit);
}

struct TypeOfIndex {
  const char* chain;
  std::uint32_t size;
};

// The object's type indices of the plain types, as type chains; a symbol of
// any other index, or one of the map, gets none.
TypeOfIndex TypeOf(std::uint8_t index) {
  static constexpr TypeOfIndex kPlainTypes[] = {
      {"", 1},     {"SX:U", 1}, {"SC:S", 1}, {"SC:U", 1},
      {"SI:S", 2}, {"SI:U", 2}, {"SL:S", 4}, {"SL:U", 4},
  };
  return index < std::size(kPlainTypes) ? kPlainTypes[index] : kPlainTypes[0];
}

void AddVariable(const Symbol& symbol, char scope, const std::string& owner, std::vector<core::TCSymbol>& symbols) {
  const std::optional<char> space = SpaceLetter(symbol);
  if (!space || symbol.kind == SymbolKind::kSegment) return;
  const TypeOfIndex type = TypeOf(symbol.type);
  core::TCSymbol variable;
  variable.Scope = scope;
  variable.Owner = owner;
  variable.Name = symbol.name;
  variable.Type = type.chain;
  variable.Size = type.size;
  variable.MostSignificantFirst = true;
  variable.Space = *space;
  variable.Address = symbol.space == Space::kBit ? BitAddress(symbol) : symbol.address;
  symbols.push_back(std::move(variable));
}

}  // namespace

void AddModuleVariables(const Module& module, const std::string& file, std::vector<core::TCSymbol>& symbols) {
  for (const Symbol& symbol : module.symbols)
    AddVariable(symbol, symbol.kind == SymbolKind::kPublic ? 'G' : 'F', file, symbols);
}

void AddLocalVariables(const Scope& procedure, const std::string& file, const std::string& function,
                       std::vector<core::TCSymbol>& symbols) {
  for (const Symbol& symbol : procedure.locals) AddVariable(symbol, 'L', file + "." + function, symbols);
  for (const Scope& block : procedure.inner) AddLocalVariables(block, file, function, symbols);
}

}  // namespace keil
