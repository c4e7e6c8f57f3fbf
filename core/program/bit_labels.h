#pragma once
// SDCC's bit variables: the linker's map lists no symbols of the bit areas,
// and the debug records give them no linker record, so their bit addresses
// come from the labels the relocated listing (.rst) defines there.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/program/debug_records.h"

namespace core {

// The labels of the listing's bit areas (BSEG, and areas with the BIT
// attribute) with their bit addresses.
std::map<std::string, std::uint16_t> BitLabels(const std::vector<std::string>& lines);

// Bit variables (address space H) without an address get that of their
// label, which SDCC names with a leading underscore.
void PlaceBitVariables(const std::map<std::string, std::uint16_t>& labels, TDebugRecords& records);

}  // namespace core
