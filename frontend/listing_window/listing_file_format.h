#pragma once
// Telling a listing's format from its text: an Intel listing (ASM51,
// PL/M-51) has the listing-column header "LOC  OBJ "; most lines of an SDCC
// assembler listing carry its line-number field, and the assembler's own
// listing, unlike the linker's relocated one, marks relocatable bytes.
#include <string>
#include <vector>

namespace frontend {

enum class TListingFormat { Intel, SdccRelocated, SdccUnrelocated, Other };

TListingFormat DetectListingFormat(const std::vector<std::string>& lines);

}  // namespace frontend
