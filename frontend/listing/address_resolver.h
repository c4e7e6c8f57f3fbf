#pragma once
// Address resolution of a module listing's code part. Every line becomes a
// code line, whose first four columns then hold its absolute address and
// whose object column shows the bytes the target's code memory holds there,
// or a non-code line, whose first eleven columns become "=". Relocatable
// code segments (RSEG) are placed by their base in the link map's code
// segments; absolute ones (CSEG, and code before any segment selection) keep
// the listed location. The length of a line never changes.
#include <vector>

#include "frontend/listing/listing_line.h"
#include "ui/collections/string_collection.h"

class TTarget;

namespace frontend {

void ResolveAddresses(std::vector<TListingLine>& lines, const ui::TStringCollection& codeSegments,
                      TTarget& target);

}  // namespace frontend
