#pragma once
// Reading an A51 listing line by line into its columns, and counting the
// module's own source lines: the LINE column counts the lines of included
// files too, the line numbers the linker's LINE# records give do not.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/keil/a51_listing.h"

namespace keil {

class A51ListingReader {
 public:
  void TakeLine(std::string_view line);
  A51Listing& Result() { return listing_; }

 private:
  void TakeCodeLine(std::string_view line);
  void CountSourceLine(A51Line& line);
  void TakeModuleName(std::string_view source);

  A51Listing listing_;
  bool inCode_ = false;
  bool lastWasFullWidth_ = false;  // a line of the page's full width, which the next may go on
  // The last line of the module's own file: its LINE and its own number.
  unsigned lastListingLine_ = 0;
  unsigned lastSourceLine_ = 0;
  bool nestedSinceLast_ = false;
};

A51Listing ReadA51ListingLines(const std::vector<std::string>& lines);

// The error is the system's reason when the file cannot be read.
std::error_code ReadA51ListingFile(const std::string& path, A51Listing& listing);

}  // namespace keil
