// Arbitrary text as an sdld map, with the names of the first line's words
// taken for SFR bits.
#include <cstdint>
#include <string_view>

#include "core/program/symbols/sdld_map_reader.h"
#include "tests/frontend/fuzz_lines.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  std::set<std::string> sfrBits;
  if (!lines.empty()) sfrBits.insert(lines.front());
  core::IsSdldMap(lines);
  core::TMapSymbolSets sets;
  core::TSdldMapReader reader(sets, sfrBits);
  for (const std::string& line : lines) reader.TakeLine(line);
  return 0;
}
