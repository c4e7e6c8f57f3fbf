#pragma once
// The final form of the tables after the analysis: the plain source text
// back in place, the variable directory, ordered occurrence lists, and the
// statement list thinned to one record per code address.
#include <string>

#include "textdbg/module_tables.h"

namespace textdbg {

// Drops the first 14 characters of every source line.
void RemoveSourcePrefix(ModuleTables& tables);

// Moves every statement's StartCol and EndCol to the columns of the source
// lines without their prefix.
void ShiftStatementColumns(ModuleTables& tables);

// Re-reads the listing for its unaltered text without the prefix, keeps only
// the source lines, resets every ZoomIndex, orders each statement's
// occurrences by line and column and releases the map symbol lines.
void CreateDirectory(const std::string& listingName, ModuleTables& tables);

// Of every run of statements with the same code address only the last
// stays; the last record of the map (the module's end) and the first (the
// module's start, where the power-on record stands) go.
void ThinStatementList(StatementList& statements);

// The record that stands for the program at reset: statement 0 at 0000h on
// line 1.
TStatement PowerOnStatement();

}  // namespace textdbg
