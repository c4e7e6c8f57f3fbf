#pragma once
// Whether the module was linked into the program: its object file is among
// the map's input modules.
#include <string>

#include "textdbg/text_file_lines.h"

namespace textdbg {

// The text searched for in the map: the listing's file name without its
// directory, cut at its first word delimiter, and "." (MAIN.LST: "MAIN.").
std::string ModuleKey(const std::string& listingName);

// True when a line after "INPUT MODULES INCLUDED" and before the first line
// naming a library (".LIB") names the key; a line with both counts.
bool IsModuleLinked(const TextLines& map, const std::string& listingName);

// Returns only when the module is linked; otherwise ends the program through
// Terminate (map not readable, or module not among the input modules).
void CheckModuleLinked(const std::string& mapName, const std::string& listingName);

}  // namespace textdbg
