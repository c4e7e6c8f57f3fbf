#pragma once
// The lines of SDCC's assembler listings (the linker's .rst and the
// assembler's .lst): columns 35-39 hold the line number, right-aligned, on
// every line the assembler numbers; columns 14-34 the object bytes, two hex
// digits and a blank each, a relocation mark in place of the blank in a .lst.
#include <string_view>

namespace core {

// A line with the line-number field: the lines the assembler numbers.
bool IsSdccListingLine(std::string_view line);
// A numbered line whose object bytes carry relocation marks: only the
// assembler's own listing, never the linker's, has them.
bool HasRelocationMarks(std::string_view line);

}  // namespace core
