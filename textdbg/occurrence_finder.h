#pragma once
// The occurrences of every variable in the statements that the
// cross-reference says refer to it.
#include "textdbg/module_tables.h"

namespace textdbg {

// Appends to each statement's occurrence list every place in its text where
// a variable is named ("$" in the source name ignored). Each place found is
// blanked in the listing lines, so the source text must be read again
// afterwards.
void FindOccurrences(ModuleTables& tables);

}  // namespace textdbg
