#pragma once
// A variable of the program as a value at the stop at pc: fixed places as
// the records give them; a local of a reentrant function in the stack frame
// of the function at pc; a register local in the registers of its
// function's bank, marked as such. A local outside its function, a
// register local while another bank is selected and a local kept nowhere
// get the reason instead of a trusted place.
#include <cstdint>

#include "core/variables/c_value.h"
#include "core/variables/c_variable.h"
#include "core/variables/memory_access.h"

namespace core {

class TProgramVariables;

TCValue PlaceVariable(const TProgramVariables& program, const TCVariable& variable, std::uint16_t pc,
                      TMemoryAccess& memory);

}  // namespace core
