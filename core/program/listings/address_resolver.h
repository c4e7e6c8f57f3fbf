#pragma once
// Address resolution of a module listing's code part. Every line becomes a
// code line, whose first four columns then hold its absolute address and
// whose object column shows the bytes the target's code memory holds there,
// or a non-code line, whose first eleven columns become "=". Relocatable
// code segments (RSEG) are placed by their base in the link map's code
// segments; absolute ones (CSEG, and code before any segment selection) keep
// the listed location. The length of a line never changes.
#include <vector>

#include "core/program/listings/listing_line.h"
#include "core/program/symbols/symbol_set.h"

class TTarget;

namespace core {

void ResolveAddresses(std::vector<TListingLine>& lines, const TSymbolSet& codeSegments,
                      TTarget& target);

}  // namespace core
