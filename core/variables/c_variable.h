#pragma once
// One C variable of the program and the function scopes its locals belong
// to, as the debug records place them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/variables/c_type.h"

namespace core {

enum class TCScope { Global, File, Local };

// Where the compiler keeps the variable.
enum class TStorage {
  Code,       // code memory
  Xdata,      // external RAM (and its paged part)
  Direct,     // internal RAM below 80h, directly addressed
  Indirect,   // internal RAM reached through R0/R1 (idata)
  Bit,        // a bit of the bit-addressable space
  Sfr,        // a special function register
  SfrBit,     // a bit of an SFR
  Registers,  // R0-R7 of the function's register bank
  Stack,      // the stack frame of a reentrant function, from _bp
  None,       // nowhere the debugger can reach (optimised away)
};

struct TCVariable {
  std::string Name;
  TCScope Scope = TCScope::Global;
  std::string Module;    // the file of a file static or a local
  std::string Function;  // the function of a local
  TCType Type;
  TStorage Storage = TStorage::None;
  std::optional<std::uint16_t> Address;  // fixed places
  std::vector<std::uint8_t> Registers;   // register numbers, first byte first
  int StackOffset = 0;                   // from the frame pointer _bp
};

struct TCFunctionScope {
  std::string Name;
  std::string Module;  // the file of a static function; empty for a global one
  std::uint16_t Start = 0;
  std::uint16_t End = 0;  // the last byte of its code
  std::uint8_t RegisterBank = 0;
};

// The compiler's own temporaries (sloc0, sloc1, ...), which are no
// variables of the program.
bool IsCompilerTemporary(const std::string& name);

}  // namespace core
