/*
 * Feeds the symbols of a Keil link map into the symbol sets by writing each as a map line and
 * passing it to AddMapEntry. The module being listed gives all its symbols, including those of
 * nested scopes, while other modules give only their publics. The listing is used to find where
 * the module's own code segments begin.
 */
#include "core/program/symbols/keil_map_symbols.h"

#include "core/keil/a51_listing_reader.h"
#include "core/keil/a51_placement.h"
#include "core/program/symbols/link_map_reader.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

// The symbol as a line of an RL51 map: value, kind and name in its columns.
std::string RelocatorLine(const keil::Symbol& symbol, std::uint16_t address) {
  // The enumerator's value is itself the letter shown before the colon.
  std::string line = std::string(1, static_cast<char>(symbol.space)) + ":" + mcs51::HexWordText(address) + "H";
  if (symbol.bit) line += "." + std::to_string(*symbol.bit);
  // The kind starts at offset 15 and the name at offset 30; the value, at most in the form
  // B:0020H.3, is shorter than its column.
  line.resize(15, ' ');
  line += symbol.kind == keil::SymbolKind::kSegment ? "SEGMENT" : symbol.kind == keil::SymbolKind::kPublic ? "PUBLIC" : "SYMBOL";
  line.resize(30, ' ');
  return line + symbol.name;
}

// Goes down through the inner scopes recursively; the sets are flat, so the entries do not show
// which scope a local came from.
void AddScopeSymbols(const std::vector<keil::Scope>& scopes, TMapSymbolSets& sets) {
  for (const keil::Scope& scope : scopes) {
    for (const keil::Symbol& symbol : scope.locals) AddMapEntry(RelocatorLine(symbol, symbol.address), sets);
    AddScopeSymbols(scope.inner, sets);
  }
}

void AddOwnSymbols(const keil::Module& module, const std::vector<TListingLine>& listing, TMapSymbolSets& sets) {
  keil::A51ListingReader reader;
  reader.TakeLine("LOC  OBJ            LINE     SOURCE");
  for (const TListingLine& line : listing) reader.TakeLine(line.Text);
  const auto bases = keil::ModuleSegmentBases(reader.Result(), module);
  for (const keil::Symbol& symbol : module.symbols) {
    std::uint16_t address = symbol.address;
    // Only code segments take their address from the listing, looked up by upper-case name. A
    // segment not found there keeps the address from the map.
    if (symbol.kind == keil::SymbolKind::kSegment && symbol.space == keil::Space::kCode)
      if (const auto base = bases.find(mcs51::UpperCase(symbol.name)); base != bases.end()) address = base->second;
    AddMapEntry(RelocatorLine(symbol, address), sets);
  }
  AddScopeSymbols(module.scopes, sets);
}

// The listing's module name lacks the question marks of Keil's names
// (?C_STARTUP is C_STARTUP there).
const keil::Module* OwnModule(const keil::LinkMap& map, const std::string& moduleName) {
  const auto bare = [](std::string name) {
    std::erase(name, '?');
    return mcs51::UpperCase(name);
  };
  // Without this test an empty name would match a module whose name is empty once its question
  // marks are gone.
  if (moduleName.empty()) return nullptr;
  for (const keil::Module& module : map.modules)
    if (bare(module.name) == bare(moduleName)) return &module;
  return nullptr;
}

}  // namespace

// Only the first line is looked at, for either spelling of the linker's title; an empty map is not
// a Keil map.
bool IsKeilMap(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  const std::string& first = lines.front();
  return first.find("LINKER/LOCATER") != std::string::npos || first.find("LINKER/LOCATOR") != std::string::npos;
}

void AddKeilMapSymbols(const keil::LinkMap& map, const std::string& moduleName,
                       const std::vector<TListingLine>& listing, TMapSymbolSets& sets) {
  // Null when no module matches; then every module, the listed one too, adds its publics only.
  const keil::Module* own = OwnModule(map, moduleName);
  for (const keil::Module& module : map.modules) {
    // Compared by address and not by name, so of two modules whose names differ only in question
    // marks or case just the first counts as the own one.
    if (&module == own) {
      AddOwnSymbols(module, listing, sets);
      continue;
    }
    for (const keil::Symbol& symbol : module.symbols)
      if (symbol.kind == keil::SymbolKind::kPublic) AddMapEntry(RelocatorLine(symbol, symbol.address), sets);
  }
}

}  // namespace core
