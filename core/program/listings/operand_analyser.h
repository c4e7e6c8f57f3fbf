#pragma once
// Operand analysis of resolved listing lines: for each code line the
// instruction's operands are found in the source text (from column 30) and,
// where the operand decoder can place them, operand value items named after
// the operands as the source writes them are attached to the line. Lines of
// data directives (DB, DW, DS, ORG), macro calls and lines whose first operand
// does not decode get no items.
#include <vector>

#include "core/program/listings/listing_line.h"

namespace core {

void AnalyseOperands(std::vector<TListingLine>& lines);

}  // namespace core
