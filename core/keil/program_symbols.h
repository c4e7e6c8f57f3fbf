#pragma once
// What the Keil linker's map and its absolute object tell of a program's
// modules: their symbols by address space, their line-number records and
// their procedure and block scopes. The map and the object's debug records
// give the same picture; both readers fill these structures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keil {

// The address space, as the map's class prefix writes it.
enum class Space : char {
  kCode = 'C',
  kData = 'D',     // direct data, SFRs from 80h
  kIdata = 'I',
  kXdata = 'X',
  kBit = 'B',      // with Symbol::bit
  kNumber = 'N',   // a constant, no memory
};

enum class SymbolKind { kSegment, kPublic, kLocal };

struct Symbol {
  Space space = Space::kNumber;
  // For a bit: the byte that holds it (20h-2Fh, or an SFR), with bit its
  // number 0-7.
  std::uint16_t address = 0;
  std::optional<std::uint8_t> bit;
  SymbolKind kind = SymbolKind::kLocal;
  std::string name;  // as written; the map writes publics in its own case
  // The object's type index: 1 bit, 2-7 signed and unsigned char, int and
  // long, 20h on the object's own type records; 0 where none is known
  // (the map gives none).
  std::uint8_t type = 0;
};

// A line of the module's source and the code address its code begins at.
struct LineRecord {
  std::uint16_t address = 0;
  unsigned line = 0;
};

// A procedure (PROC ... ENDPROC) or a block inside one (DO ... ENDDO).
struct Scope {
  bool procedure = true;
  std::string name;              // empty for a block
  std::vector<Symbol> locals;    // declared directly in this scope
  std::vector<Scope> inner;
  // The module's line records inside the scope: [firstLine, endLine).
  std::size_t firstLine = 0;
  std::size_t endLine = 0;
};

struct Module {
  std::string name;
  std::string sourceFile;         // from the object; the map does not say
  std::vector<Symbol> symbols;    // outside every procedure
  std::vector<LineRecord> lines;  // in file order, the scopes' included
  std::vector<Scope> scopes;      // the procedures
};

}  // namespace keil
