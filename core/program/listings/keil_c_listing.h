#pragma once
// A C51 compiler listing shown as its C source: the source lines it holds,
// by their numbers, under the name the program's records give the module's
// C file (TEST's test.c), so that the records' C lines place them as they
// place the C source itself.
#include <optional>
#include <string>
#include <vector>

#include "core/program/debug_records.h"

namespace core {

struct TKeilCListing {
  std::string RecordedName;
  std::vector<std::string> Lines;  // line n of the source at index n - 1
};

// None when the lines are no C51 listing or the records have no C lines of
// its module.
std::optional<TKeilCListing> KeilCListing(const std::vector<std::string>& lines, const TDebugRecords& records);

}  // namespace core
