#pragma once
// A C value as C shows it: numbers in decimal with their signedness, a char
// with its character, a float, an enum by the name of its value, a
// pointer by its space and address (X:0x0012), an array of chars as a
// string, other arrays and structs with their elements and members in
// braces ({min = 3, max = -2}). A value that cannot be trusted shows why,
// in angle brackets.
#include <string>

#include "core/variables/c_value.h"

namespace core {

class TProgramVariables;

std::string ValueText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory);

// The space and address of a place as C: X:0x0012, C:0x01DA, D:0x08,
// I:0x2A, a bit B:0x99.
std::string PlaceText(const TCPlace& place);

}  // namespace core
