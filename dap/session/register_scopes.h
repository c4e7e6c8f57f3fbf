#pragma once
// The Registers and SFRs scopes: bytes and words of the chip by name, hex
// values, an SFR's named bits as its children.
//   Registers  A, B, PSW (with its flags), SP, DPTR, R0-R7 of the bank PSW
//              selects, PC
//   SFRs       every SFR of the 8052 by name, bit-addressable ones with
//              their bits
#include <memory>

#include "dap/session/variable_scope.h"

namespace dap {

std::unique_ptr<VariableScope> MakeRegistersScope();
std::unique_ptr<VariableScope> MakeSfrsScope();

}  // namespace dap
