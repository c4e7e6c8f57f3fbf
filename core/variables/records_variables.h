#pragma once
// The C variables, function scopes and struct types of SDCC's debug
// records as the program's variables. A variable whose type chain does not
// parse is kept as its bytes, one without a chain as a byte or a bit; functions and the compiler's temporaries are
// no variables.
#include <string>
#include <vector>

#include "core/program/debug_records.h"
#include "core/variables/program_variables.h"

namespace core {

TProgramVariables VariablesOfRecords(const TDebugRecords& records);

// Gives enumeration names to the variables from the program's C sources
// (program_sources.h finds them); a source that cannot be read gives none.
void TakeSourceEnums(const std::vector<std::string>& sources, TProgramVariables& variables);

}  // namespace core
