// Arbitrary map text through the link map reader, for the module that the
// first line names, and every line through the entry test on its own.
#include <cstdint>
#include <string_view>

#include "frontend/listing/link_map_reader.h"
#include "tests/frontend/fuzz_lines.h"

using namespace frontend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  TMapSymbolSets sets;
  TLinkMapReader reader(sets, lines.empty() ? std::string() : lines.front());
  for (const std::string& line : lines) reader.TakeLine(line);
  TMapSymbolSets single;
  for (const std::string& line : lines) AddMapEntry(line, single);
  return 0;
}
