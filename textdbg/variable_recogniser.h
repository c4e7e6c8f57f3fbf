#pragma once
// The variable table: every cross-reference entry of type BYTE, WORD, BIT or
// STRUCTURE, with its size, array dimension, structure offset and the
// location the map gives it.
#include "textdbg/module_tables.h"

namespace textdbg {

// Fills Variables from the kept cross-reference lines and MapSymbolLines. A
// scalar takes (and empties) the first map line of its name, a parameter
// only a line inside a PROC ... ENDPROC block, an external only a public
// line; structure members are placed at their structure. Ends the program
// through Terminate beyond 100 variables.
void RecogniseVariables(ModuleTables& tables);

}  // namespace textdbg
