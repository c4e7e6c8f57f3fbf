/*
 * Converts the symbols of a module into variable records, appended to the caller's list. The three
 * public functions differ in the symbols they walk and in the scope and owner they give;
 * AddVariable does the conversion for all of them and drops symbols that are no variables. Types
 * come from TypeChains, built here for module symbols and passed in for locals.
 */
#include "core/keil/keil_variable_symbols.h"

#include <algorithm>
#include <optional>

namespace keil {

namespace {

// Used for plain addresses and for the bytes that hold bits: from here on both belong to the SFRs.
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
  // Above 80H a bit's address is its byte's address plus its number: 90H.3 is 93H. Below, bits are
  // counted from byte 20H: 21H.3 is 1 * 8 + 3 = 11.
  if (symbol.address >= kFirstSfr) return static_cast<std::uint16_t>(symbol.address + bit);
  return static_cast<std::uint16_t>((symbol.address - kFirstBitByte) * kBitsPerByte + bit);
}

void AddVariable(const Symbol& symbol, const TypeChains& types, char scope, const std::string& owner,
                 std::vector<core::TCSymbol>& symbols) {
  const std::optional<char> space = SpaceLetter(symbol);
  if (!space || symbol.kind == SymbolKind::kSegment) return;
  // Without a type the chain is empty and the size 0; the variable is still added.
  const TypeChain type = types.Of(symbol.type).value_or(TypeChain{});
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
  const TypeChains types(module);
  for (const Symbol& symbol : module.symbols)
    AddVariable(symbol, types, symbol.kind == SymbolKind::kPublic ? 'G' : 'F', file, symbols);
}

void AddAssemblerVariables(const Module& module, std::vector<core::TCSymbol>& symbols) {
  const TypeChains types(module);
  for (const Symbol& symbol : module.symbols) {
    // The conversion goes to a list of its own first, so that the finished record can be compared
    // before it is added.
    std::vector<core::TCSymbol> found;
    AddVariable(symbol, types, 'G', "", found);
    if (found.empty()) continue;
    const core::TCSymbol& variable = found.front();
    // The type is not compared, so the entry already there stays with whatever type it has.
    // Statics and locals do not count as the same.
    const bool known = std::any_of(symbols.begin(), symbols.end(), [&](const core::TCSymbol& other) {
      return other.Scope == 'G' && other.Name == variable.Name && other.Space == variable.Space &&
             other.Address == variable.Address;
    });
    if (!known) symbols.push_back(variable);
  }
}

void AddLocalVariables(const Scope& procedure, const TypeChains& types, const std::string& file,
                       const std::string& function, std::vector<core::TCSymbol>& symbols) {
  for (const Symbol& symbol : procedure.locals) AddVariable(symbol, types, 'L', file + "." + function, symbols);
  // Nested blocks pass on the same function name, so their variables share its owner; two of the
  // same name are both kept.
  for (const Scope& block : procedure.inner) AddLocalVariables(block, types, file, function, symbols);
}

}  // namespace keil
