#pragma once
// Blanking comments and string literals in the source lines, so that no
// later search finds a statement end, a THEN or a variable name inside them.
#include "textdbg/module_tables.h"

namespace textdbg {

// Works on source lines 1..LineCount from column 15 to the next-to-last
// column; a comment or string carries over to the next line. Quotes inside
// a comment are not seen; a "/*" inside a string starts a comment.
void BlankCommentsAndStrings(ModuleTables& tables);

}  // namespace textdbg
