#pragma once
// The program's C variables as names of break conditions: a global or a
// file static of one or two bytes, or a bit, at the fixed place the records
// give it. Locals are no such names: their places move with the stack and
// the registers from one stop to the next.
#include "core/breakpoints/break_condition.h"

namespace core {

class TProgramVariables;

// The lookup at pc (where a file's statics count); program must outlive it.
TNameLookup CVariableNames(const TProgramVariables& program, std::uint16_t pc);

}  // namespace core
