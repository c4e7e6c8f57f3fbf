#pragma once
// The C sources a program was built from, wherever they lie. SDCC's C-line
// records name a source by its last component only (fw.c); the compiler's
// listing of each module (FILE.rst beside the records, for module FILE)
// keeps the path it was given in its source comments (";	../fw.c:17: ..."),
// relative to the folder the compiler ran in, which is where the records
// are.
#include <string>
#include <vector>

#include <filesystem>

#include "core/program/debug_records.h"

namespace core {

// The sources that exist, as paths from the current directory, each once,
// of the records read from recordsFile.
std::vector<std::string> ProgramSources(const std::filesystem::path& recordsFile, const TDebugRecords& records);

}  // namespace core
