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
  // long, 8, 9 and 0Ch float, 0Bh void, 20h on the module's own type
  // descriptors (TypeDescriptor); 0 where none is known (the map gives none).
  std::uint16_t type = 0;
};

// A member of a struct or union, or a parameter of a function.
struct ListItem {
  std::uint16_t offset = 0;  // in bytes from the struct's start
  std::uint16_t type = 0;
  std::string name;
};

// One descriptor of the type records of the object (Keil's 20h records):
// the module's first descriptor is type index 20h, the next 21h and so on.
// Each begins with its kind byte:
//   20h list         a word count, then per item a word offset, a type
//                    index and a name
//   21h pointer      the type pointed to (a generic pointer)
//   22h array        a byte count of dimensions, a word length each, the
//                    element type
//   23h function     the result type, the type of its parameter list
//   24h tag          the type a typedef names (0 for a struct's tag), the
//                    name
//   25h struct       a word size in bytes, the list of its members, its tag
//   26h bit field    a byte base (0 char, 1 int), bit offset and width
//   27h pointer into one space: the type pointed to, the pointer's bytes,
//                    the space (1 idata, 2 xdata, 3 pdata, 4 data, 5 code)
//   28h generic pointer: attributes, bits, space, kind, three unused bytes
//                    and the type pointed to
// A type index is a byte, or 1Fh and then a word.
struct TypeDescriptor {
  enum class Kind : std::uint8_t {
    kList = 0x20,
    kPointer,
    kArray,
    kFunction,
    kTag,
    kStruct,
    kBitField,
    kSpacedPointer,
    kGenericPointer,
  };
  Kind kind = Kind::kList;
  // What is pointed to, the element, the result, the base of a typedef, the
  // member list of a struct.
  std::uint16_t inner = 0;
  std::uint16_t tag = 0;                 // of a struct: its tag's index
  std::uint16_t size = 0;                // a struct's bytes, a spaced pointer's
  std::uint8_t space = 0;                // a pointer's, as written
  std::uint8_t bitBase = 0;              // a bit field's
  std::uint8_t bitOffset = 0;
  std::uint8_t bitWidth = 0;
  std::vector<std::uint16_t> dimensions;  // an array's, outermost first
  std::vector<ListItem> items;            // a list's
  std::string name;                       // a tag's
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
  std::vector<TypeDescriptor> types;  // the object's, from index 20h
};

}  // namespace keil
