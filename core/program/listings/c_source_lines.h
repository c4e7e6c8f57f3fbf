#pragma once
// A C source file as the lines of a listing window: a line that a C-line
// record places becomes a code line with the record's address (the lowest
// when the line has several), every other line a non-code line. The object
// column stays empty, so the lines have no operands.
#include <string>
#include <string_view>
#include <vector>

#include "core/program/debug_records.h"
#include "core/program/listings/listing_line.h"

namespace core {

std::vector<TListingLine> CSourceLines(const std::vector<std::string>& lines, const std::string& recordedName,
                                       const core::TDebugRecords& records);

}  // namespace core
