// Arbitrary text through the C51 listing reader, and shown as a module
// listing with records that place each line of its module's C file.
#include <cstdint>
#include <string_view>

#include "core/keil/c51_listing_reader.h"
#include "core/program/listings/keil_code_listing.h"
#include "tests/frontend/fuzz_lines.h"

namespace {

constexpr int kPlacedLines = 64;

core::TDebugRecords RecordsOf(const keil::C51Listing& listing) {
  core::TDebugRecords records;
  for (int line = 1; line <= kPlacedLines; ++line)
    records.Lines.push_back(core::TCLine{listing.module + ".c", line, static_cast<std::uint16_t>(0xFFC0 + line)});
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  const keil::C51Listing listing = keil::ReadC51ListingLines(lines);
  core::KeilCodeListing(lines, RecordsOf(listing));
  return 0;
}
