#pragma once
// The names a break condition knows without the program's symbols: the
// CPU's own registers and R0-R7 as the register table names them, and the
// bits of PSW.
#include <optional>
#include <string_view>

#include "core/breakpoints/value_place.h"

namespace core {

// A, ACC, B, SP, DPL, DPH, DPTR, PSW, R0-R7, and CY, AC, F0, RS1, RS0, OV,
// P; without regard to case.
std::optional<TValuePlace> RegisterPlace(std::string_view name);
// PC, which is in no memory; without regard to case.
bool NamesProgramCounter(std::string_view name);

}  // namespace core
