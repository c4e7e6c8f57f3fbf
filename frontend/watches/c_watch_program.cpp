/*
 * Builds the variables from the debug records first, then adds the enumerations of the sources to
 * that same object before sharing it as const.
 */
#include "frontend/watches/c_watch_program.h"

#include "core/program/program_sources.h"
#include "core/variables/records_variables.h"

namespace frontend {

std::shared_ptr<const core::TProgramVariables> ProgramVariablesOf(const core::TProgramRecords& records) {
  auto variables = std::make_shared<core::TProgramVariables>(core::VariablesOfRecords(records.Records));
  core::TakeSourceEnums(core::ProgramSources(records.File, records.Records), *variables);
  return variables;
}

}  // namespace frontend
