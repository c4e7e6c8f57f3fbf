#pragma once
// The name SDCC's records use for a C source file.
#include <string>
#include <string_view>

#include "core/program/debug_records.h"

namespace core {

// The name the records use for the file at path: its last component,
// compared exactly first, then without regard to case. Empty when no C-line
// record names the file.
std::string RecordedFileName(const TDebugRecords& records, std::string_view path);

}  // namespace core
