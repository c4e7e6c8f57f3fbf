#pragma once
// Reading a listing of SDCC's assembler: the linker's relocated listing
// (.rst) or the assembler's own (.lst), whose code lines have the same
// layout (1-based columns):
//   7-12   location, six hex digits, on lines that have one
//   14-34  object bytes, two hex digits and a blank each (a relocation mark
//          instead of the blank in a .lst)
//   31-34  the cycle count in brackets
//   35-39  the line number, right-aligned
//   41-    the source
// Lines of more object bytes than fit go on in continuation lines that hold
// bytes only.
//
// Every numbered line becomes a listing line in the layout the rest of the
// debugger reads: a code line begins with its location as four upper-case
// hex digits, a blank and its object bytes run together, every other line
// with eleven "=", and every line holds its source from column 30, tabs
// expanded. Only locations in code
// areas make code lines; the data, bit and external-data areas (their
// ".area" statements say which) give lines without a location. The module's
// name comes from the ".module" statement.
#include <string>
#include <string_view>

#include "core/program/listings/intel_listing_reader.h"

namespace core {

class TSdccListingReader {
 public:
  void TakeLine(std::string_view line);
  TListingText& Result() { return result_; }

 private:
  void TakeAreaStatement(std::string_view source);
  void TakeModuleStatement(std::string_view source);

  TListingText result_;
  bool inCode_ = true;
};

}  // namespace core
