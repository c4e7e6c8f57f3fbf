#pragma once
// A Keil C51 compiler listing (.LST): the module's source lines with their
// numbers and block nesting levels, and, when the compiler ran with its CODE
// control, the assembly of the generated code, function by function.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keil {

struct CSourceLine {
  unsigned number = 0;    // the source file's line number
  unsigned level = 0;     // block nesting: 0 outside every function
  std::string text;       // the source, lines the listing wrapped joined again
};

// One line of the assembly part.
struct CAssemblyLine {
  std::optional<std::uint16_t> offset;  // in the function's code segment; none for comments
  std::vector<std::uint8_t> object;
  std::string text;                     // the instruction, label or comment
  std::optional<unsigned> sourceLine;   // "; SOURCE LINE # n": the code after it is line n's
  std::string function;                 // "; FUNCTION name (BEGIN)": the function begun here
};

struct C51Listing {
  std::string module;  // from "COMPILATION OF MODULE"
  std::vector<CSourceLine> source;
  std::vector<CAssemblyLine> assembly;
};

}  // namespace keil
