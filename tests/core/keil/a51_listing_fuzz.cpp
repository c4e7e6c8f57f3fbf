// Arbitrary text through the A51 listing reader, its lines placed by the
// segments of the map the same text holds.
#include <cstdint>
#include <string_view>

#include "core/keil/a51_listing_reader.h"
#include "core/keil/a51_placement.h"
#include "core/keil/link_map_reader.h"
#include "tests/frontend/fuzz_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  const keil::A51Listing listing = keil::ReadA51ListingLines(lines);
  const keil::LinkMap map = keil::ReadLinkMapLines(lines);
  const keil::Module none;
  const keil::Module* module = map.FindModule(listing.module);
  if (keil::PlaceA51Lines(listing, module ? *module : none).size() != listing.lines.size()) __builtin_trap();
  return 0;
}
