// Arbitrary text through the C51 listing reader.
#include <cstdint>
#include <string_view>

#include "core/keil/c51_listing_reader.h"
#include "tests/frontend/fuzz_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  keil::ReadC51ListingLines(SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size)));
  return 0;
}
