#pragma once
// What a name the user types means at a stop: a C expression over the
// program's variables or a place in memory.
//   big  _big  st.min  samples[2]  samples[k]  *cursor  r->value  (*r).value
//   P1  TI                 an SFR or SFR bit the program declares
//   X:0x1234  C:1234H  D:30  I:0x80   one byte of external RAM, code
//                          memory, the direct or the indirect space
// A name is looked up as the compiler would at pc: the locals of the
// function there, the statics of its file, the globals; the assembler's
// name of a global (_big) means the global. An index is a number or an
// expression with an integer value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/variables/c_value.h"
#include "core/variables/memory_access.h"

namespace core {

class TProgramVariables;

struct TCResolution {
  std::optional<TCValue> Value;
  std::string Error;  // why the text names nothing, when it does not
};

TCResolution ResolveExpression(const TProgramVariables& program, std::string_view text, std::uint16_t pc,
                               TMemoryAccess& memory);

}  // namespace core
