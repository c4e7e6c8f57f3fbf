#pragma once
// The tables tarvik51 builds from the module's listing, its cross-reference
// and the map, and works on for the rest of the session: the listing lines,
// the statements with their extents and variable occurrences, and the
// variables. Columns and line numbers count from 1.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace textdbg {

inline constexpr int kMaxListingLines = 630;
inline constexpr std::size_t kListingLineLength = 96;
inline constexpr int kMaxMapSymbolLines = 630;
inline constexpr std::size_t kMapSymbolLineLength = 58;
inline constexpr int kMaxVariables = 100;
// Source lines begin with the statement number, the nesting level and
// blanks; the program text starts after them.
inline constexpr std::size_t kSourcePrefixLength = 14;

// A place in a statement's text where a variable is named.
struct TOccurrence {
  std::int16_t Line = 0;
  std::uint8_t Col = 0;
  std::uint8_t Len = 0;
  std::int16_t VarIndex = 0;  // 1-based index into Variables
};

struct TStatement {
  std::int16_t Number = 0;
  std::string Address;  // four hex digits as the map writes them
  std::int16_t FirstLine = 0;
  std::int16_t LastLine = 0;
  std::uint8_t StartCol = 0;
  std::uint8_t EndCol = 0;
  std::vector<TOccurrence> Occurrences;
};

struct TVariable {
  // While variables are recognised: the listing line of the cross-reference
  // entry. Afterwards: the array element shown, initially 0.
  std::int16_t ZoomIndex = 0;
  std::string Description;
  // Memory space letter, ':', four hex digits, 'H' and for a bit '.' and the
  // bit number; "????" when the map does not place the variable.
  std::string Location;
  std::int16_t Offset = 0;
  std::int16_t Dimension = 0;
  std::int16_t Size = 0;
};

// The statements form a list in map order; records stay where they are
// while others are added or removed, so the screen may hold pointers to them.
using StatementList = std::list<TStatement>;

struct ModuleTables {
  // Element i-1 holds listing line i: 1..LineCount the source,
  // LineCount+1..ListingEnd the kept cross-reference lines.
  std::vector<std::string> ListingLines;
  int LineCount = 0;
  int ListingEnd = 0;
  StatementList Statements;
  std::vector<std::string> MapSymbolLines;
  std::vector<TVariable> Variables;  // element v-1 holds variable v

  std::string& Line(int i) { return ListingLines[static_cast<std::size_t>(i - 1)]; }
  const std::string& Line(int i) const { return ListingLines[static_cast<std::size_t>(i - 1)]; }
  // Source line i as program text: a page's title line (it begins with a
  // form feed) holds none.
  std::string_view ProgramText(int i) const {
    const std::string& line = Line(i);
    return !line.empty() && line[0] == '\f' ? std::string_view{} : std::string_view{line};
  }
  TVariable& Variable(int v) { return Variables[static_cast<std::size_t>(v - 1)]; }
};

}  // namespace textdbg
