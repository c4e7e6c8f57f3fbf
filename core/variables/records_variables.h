#pragma once
// The C variables, function scopes and struct types of SDCC's debug
// records as the program's variables. A variable whose type chain does not
// parse is kept as its bytes; functions and the compiler's temporaries are
// no variables.
#include <string>

#include "core/program/debug_records.h"
#include "core/variables/program_variables.h"

namespace core {

TProgramVariables VariablesOfRecords(const TDebugRecords& records);

// Gives enumeration names to the variables from the C sources the records'
// lines name, read relative to directory (the records' own folder); a
// source that cannot be read gives none.
void TakeSourceEnums(const TDebugRecords& records, const std::string& directory, TProgramVariables& variables);

}  // namespace core
