#pragma once
// The C variables a watch on a C expression reads: those of the debug
// records a listing window holds, or, for watches restored with the
// desktop, those of the program's records file, with the bit variables
// its relocated listing (FILE.rst beside FILE.cdb) places and the
// enumerations of the C sources beside it.
#include <memory>
#include <string>

#include "core/program/debug_records.h"
#include "core/variables/program_variables.h"

namespace frontend {

// sourceDirectory: where the records' C sources are looked for.
std::shared_ptr<const core::TProgramVariables> ProgramVariablesOf(const core::TDebugRecords& records,
                                                                  const std::string& sourceDirectory);
// None when the file cannot be read.
std::shared_ptr<const core::TProgramVariables> ReadProgramVariables(const std::string& recordsFile);

}  // namespace frontend
