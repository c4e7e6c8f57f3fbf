#pragma once
// The format and count a watch on a C global or static gets from its type
// in SDCC's debug records: char a byte, int and short a word, long a long,
// pointers by the size their space gives them, arrays their elements, as
// many as the array holds (within the bytes a watch reads). SDCC keeps
// numbers least significant byte first, so words and longs take the
// formats that read them that way.
#include <cstdint>

#include "core/program/debug_records.h"

namespace frontend {

struct TCWatchShape {
  std::uint16_t Format;
  std::uint8_t Count;
};

TCWatchShape CWatchShape(const core::TCSymbol& symbol);

}  // namespace frontend
