#pragma once
// A C51 compiler listing with the assembly part its CODE control adds, shown
// as a module listing: each C line of the source, then the instructions the
// compiler generated for it, as the assembly part prints them, at the
// addresses the program runs them at (a function's code lies where the
// records' C line of its first source-line mark places it), so that the
// window steps by instruction there. The C lines and the function marks
// are lines without code.
#include <optional>
#include <string>
#include <vector>

#include "core/program/debug_records.h"
#include "core/program/listings/intel_listing_reader.h"

namespace core {

// None when the lines are no C51 listing, have no assembly part, or the
// records have no C lines of its module.
std::optional<TListingText> KeilCodeListing(const std::vector<std::string>& lines, const TDebugRecords& records);

}  // namespace core
