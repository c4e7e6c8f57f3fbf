#pragma once
// A Keil A51 (or Intel ASM51) assembler listing, line by line as the columns
// LOC OBJ LINE SOURCE give them:
//
//   0055 F500     F      329                     MOV puffer_a, A
//   ^LOC ^OBJ     ^mark ^LINE  ^SOURCE (column 30)
//
// with "----" as the location of a segment selection, the value of an EQU
// or SET two columns to the right, "+1" before the line number on a line of
// an included file or a macro expansion, no line number on the lines of an
// IF block that was not assembled, and the rest of a long source line
// wrapped into a line of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keil {

struct A51Line {
  std::string text;                        // the listing line as it stands
  std::optional<std::uint16_t> location;   // LOC: in the segment selected
  std::vector<std::uint8_t> object;        // the bytes as the assembler wrote them
  char relocation = ' ';                   // the mark after the bytes: blank, F, R, E, ...
  unsigned nesting = 0;                    // the "+n" of an include or macro level
  std::optional<unsigned> listingLine;     // the LINE column
  std::optional<unsigned> sourceLine;      // the line of the module's own file (nesting 0)
  bool selectsSegment = false;             // LOC "----"
  bool continuation = false;               // the wrapped rest of the line before
  std::string source;                      // from column 30
};

struct A51Listing {
  // From the NAME statement, else the page title "A51 MACRO ASSEMBLER  FILE".
  std::string module;
  std::vector<A51Line> lines;  // the code part: after "LOC  OBJ", before the symbol table
};

}  // namespace keil
