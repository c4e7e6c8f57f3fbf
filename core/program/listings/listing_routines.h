#pragma once
// The routines of an assembler listing, as functions of the line index: the
// labels a call in the listing's own code (LCALL, ACALL) names. A routine
// runs from its label's address up to the byte before the next routine's,
// the last one up to the listing's last code address. A label on a line of
// its own labels the next line that holds code. The lines are read in the
// layout of resolved listing lines: the address, a blank and the object
// bytes, and the source from column 30.
#include <vector>

#include "core/program/debug_records.h"
#include "core/program/listings/listing_line.h"

namespace core {

std::vector<TCFunction> ListingRoutines(const std::vector<TListingLine>& lines);

}  // namespace core
