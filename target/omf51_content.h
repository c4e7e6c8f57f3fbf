#pragma once
// The code an absolute OMF-51 object holds: its content records, each a
// segment id (0 for absolute code), a 16-bit address (low byte first) and
// the bytes placed from there.
#include <cstdint>
#include <optional>
#include <vector>

#include "target/omf51_records.h"

namespace omf51 {

struct CodePiece {
  std::uint16_t address = 0;  // later bytes wrap from FFFFh to 0000h, as in a hex file
  std::vector<std::uint8_t> bytes;
};

struct Content {
  std::vector<CodePiece> pieces;  // empty when damaged
  std::optional<Damage> damage;
};

// Damaged: a content record too short for its address, one of a
// relocatable segment, or a fixup record (the object of one module before
// the locator placed it).
Content ReadContent(const std::vector<Record>& records);

}  // namespace omf51
