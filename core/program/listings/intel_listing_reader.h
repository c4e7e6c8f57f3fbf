#pragma once
// Reading the code part of a module listing: the lines between the first
// listing-column header ("LOC  OBJ ") and the register-bank summary
// ("REGISTER BANK(S) USED: "), without the header itself, and the module's
// name from its NAME statement. Headers repeated on later pages become
// ordinary lines there. Empty lines are dropped.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/program/listings/listing_line.h"

namespace core {

struct TListingText {
  // Upper case, at most 79 characters; empty when the listing names none.
  std::string ModuleName;
  std::vector<TListingLine> Lines;
};

class TListingReader {
 public:
  void TakeLine(std::string_view line);
  TListingText& Result() { return result_; }

 private:
  void TakeModuleName(std::string_view line, const std::string& upper);

  TListingText result_;
  bool inCode_ = false;
};

// Reads the listing file at path (its DOS name matched without regard to
// case), lines cut at 255 characters. The error is the system's reason when
// the file cannot be opened or read.
std::error_code ReadListing(const std::string& path, TListingText& listing);

}  // namespace core
