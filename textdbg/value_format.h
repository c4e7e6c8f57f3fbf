#pragma once
// A variable's value as the zoom display and the watches write it: HEX,
// DEC, BIN or ASC items, one per array element from the element ZoomIndex
// on, as many as fit in a width. Words are stored high byte first.
#include <cstdint>
#include <optional>
#include <string>

#include "textdbg/module_tables.h"
#include "textdbg/tarvik_memory.h"

namespace textdbg {

inline constexpr char kUnresolvedText[] = "See via BASE pointer.";

struct FormattedValue {
  std::string text;
  int itemCount = 0;
};

// B for BYTE and BIT, W for WORD, S for STRUCTURE: the first letter of the
// word after "is" in the description.
char VariableKind(const TVariable& variable);

// The memory space letter (B, D, X or C) when the map placed the variable
// in one of those spaces, else nothing.
std::optional<char> VariableSpace(const TVariable& variable);

// The address of the element ZoomIndex: base + Offset + element size x
// ZoomIndex, in 16 bits; nothing for an unresolved variable.
std::optional<std::uint16_t> VariableAddress(const TVariable& variable);

// The mask of a bit variable's bit in its byte.
std::uint8_t BitMask(const TVariable& variable);

// How many items of the kind fit in the width for the display type.
int ItemLimit(char kind, int displayType, int width);

FormattedValue FormatValue(const TOccurrence* occurrence, int width, int displayType,
                           ModuleTables& tables, TarvikMemory& memory);

}  // namespace textdbg
