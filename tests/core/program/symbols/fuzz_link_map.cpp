// Arbitrary map text through the link map reader, for the module that the
// first line names, and every line through the entry test on its own.
#include <cstdint>
#include <string_view>

#include "core/program/symbols/link_map_reader.h"
#include "tests/frontend/fuzz_lines.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  core::TMapSymbolSets sets;
  core::TLinkMapReader reader(sets, lines.empty() ? std::string() : lines.front());
  for (const std::string& line : lines) reader.TakeLine(line);
  core::TMapSymbolSets single;
  for (const std::string& line : lines) core::AddMapEntry(line, single);
  return 0;
}
