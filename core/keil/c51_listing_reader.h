#pragma once
// Reading a C51 listing line by line. A source line is its number in the
// first four columns, its nesting level (blank for 0) in the next four and
// the source from column 15; a line the compiler wrapped goes on in a line
// of thirteen blanks and a hyphen. The assembly part follows "ASSEMBLY
// LISTING OF GENERATED OBJECT CODE": a code line is four hex digits of
// location, the object bytes from column 6, the mark R or E of an operand
// the linker fills in, and the instruction. Page titles,
// headings and the module information at the end are passed over.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/keil/c51_listing.h"

namespace keil {

class C51ListingReader {
 public:
  void TakeLine(std::string_view line);
  C51Listing& Result() { return listing_; }

 private:
  enum class Part { kHead, kSource, kAssembly, kAfter };
  void TakeSourceLine(std::string_view line);
  void TakeAssemblyLine(std::string_view line);

  C51Listing listing_;
  Part part_ = Part::kHead;
};

C51Listing ReadC51ListingLines(const std::vector<std::string>& lines);

// The error is the system's reason when the file cannot be read.
std::error_code ReadC51ListingFile(const std::string& path, C51Listing& listing);

}  // namespace keil
