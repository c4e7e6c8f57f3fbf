#pragma once
// The program model's records of a C program Keil's tools built, from the
// linker's map or from the debug records of the absolute object: each C
// module (one with procedures) gives its functions and its C lines, the
// file named as the object names it or, from the map, after the module
// (TEST: test.c). A function's name is written as its public symbol writes
// it; its code runs from its first line's address to the end of its code
// segment (?PR?NAME?MODULE in the map's memory map), else to its last line's
// address. Its data symbols are its variables (keil_variable_symbols.h).
// Assembler modules give their data symbols as globals; their listings show
// their code. The records keep numbers most significant byte first.
#include <optional>
#include <string>
#include <vector>

#include "core/keil/link_map.h"
#include "core/program/debug_records.h"

namespace keil {

core::TDebugRecords DebugRecordsOf(const std::vector<Module>& modules, const std::vector<MemoryArea>& memory);

// Whether the file at path is one of Keil's that give records: a linker map
// or an absolute OMF-51 object; and then its records. An object with debug
// records and its map NAME.M51 beside it give the map's lines and functions
// and the object's typed variables; without the map, the object's records
// are all. None for any other file, or one that cannot be read or is
// damaged.
std::optional<core::TDebugRecords> ReadKeilRecords(const std::string& path);

}  // namespace keil
