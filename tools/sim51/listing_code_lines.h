#pragma once
// The assembler listings a run's coverage is told in, each with the code
// address every code line of it begins at, by the line's number in the file:
// SDCC's relocated listings (.rst), whose lines carry their locations, and
// the Intel listings of ASM51 and PL/M-51 (.LST), whose lines are resolved
// as the debugger resolves them: relocatable segments placed by the
// program's RL51 map, absolute ones where they are listed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "target/target.h"

namespace sim51 {

struct ListingCodeLines {
  std::filesystem::path listing;
  std::map<int, std::uint16_t> addresses;  // line number (from 1) -> code address
};

// The lines of an SDCC relocated listing with a location and object bytes
// (a data line in a code area among them).
ListingCodeLines RelocatedListingCodeLines(const std::filesystem::path& listing);

// The Intel listings beside the hex file (named *.LST in any case), by
// name, placed by the map beside it (the hex file's name with .MAP, in any
// case; an absolute program has none). target: the program loaded.
std::vector<ListingCodeLines> IntelListingCodeLines(const std::filesystem::path& hexFile, TTarget& target);

}  // namespace sim51
