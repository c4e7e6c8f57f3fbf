#pragma once
// The C scopes of a stop: Locals (of the function at the frame's PC) and
// Globals (globals and file statics), each variable with its value and type
// as C shows them; a struct opens into its members, an array into its
// elements, a pointer into what it points to.
#include <cstdint>
#include <memory>
#include <string>

#include "core/variables/c_value.h"

#include "core/variables/program_variables.h"
#include "dap/session/variable_scope.h"

namespace dap {

std::unique_ptr<VariableScope> MakeLocalsScope(const core::TProgramVariables& program, std::uint16_t pc);
std::unique_ptr<VariableScope> MakeGlobalsScope(const core::TProgramVariables& program, std::uint16_t pc);
// One value under a name, as evaluate answers it.
std::unique_ptr<VariableScope> MakeValueScope(const core::TProgramVariables& program, std::string name,
                                              core::TCValue value);

}  // namespace dap
