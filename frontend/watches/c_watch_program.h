#pragma once
// The C variables a watch on a C expression reads: those of the debug
// records of the program model, with the enumerations of the C sources it
// was built from.
#include <memory>

#include "core/program/program_model.h"
#include "core/variables/program_variables.h"

namespace frontend {

std::shared_ptr<const core::TProgramVariables> ProgramVariablesOf(const core::TProgramRecords& records);

}  // namespace frontend
