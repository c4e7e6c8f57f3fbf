#pragma once
// The program's modules as the debug records of an absolute OMF-51 object
// tell them: scope records (a module, a procedure or a block begins or
// ends, with a name) around debug-item records, which list segment, public
// or local symbols (segment id, symbol information whose low three bits
// give the space, a 16-bit address, Keil's type index (object_type_records.h),
// and a name) or line numbers (segment id, address, line). A bit symbol's
// address is its bit address. Keil's record of a module's source file name
// comes right after its scope record.
#include <vector>

#include "core/keil/program_symbols.h"
#include "target/omf51_records.h"

namespace keil {

// Records damaged in themselves (a name or item running past the record's
// end) end the reading there; what came before stays.
std::vector<Module> ReadObjectModules(const std::vector<omf51::Record>& records);

}  // namespace keil
