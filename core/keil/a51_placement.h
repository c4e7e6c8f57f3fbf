#pragma once
// Where the lines of an A51 listing lie in code memory once the program is
// linked. A line's location counts in the segment its listing selected last:
// in an absolute code segment (CSEG, and code before any selection) it is
// the address; in a relocatable one (RSEG) it counts from where the linker
// placed the module's part of that segment. The module's LINE# records give
// that (a record's address less the location of its line); in a segment
// with none, the module's code segment symbol does, which the map writes
// for the whole segment that the parts of all modules make. Data, bit and
// external segments, and relocatable segments neither names, place no line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/keil/a51_listing.h"
#include "core/keil/program_symbols.h"

namespace keil {

// Where the module's part of each relocatable code segment (by its name in
// upper case) begins.
std::map<std::string, std::uint16_t> ModuleSegmentBases(const A51Listing& listing, const Module& module);

// One entry per listing line: its code address, or none.
std::vector<std::optional<std::uint16_t>> PlaceA51Lines(const A51Listing& listing, const Module& module);

}  // namespace keil
