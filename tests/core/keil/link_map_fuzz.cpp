// Arbitrary text through the Keil map reader.
#include <cstdint>
#include <string_view>

#include "core/keil/link_map_reader.h"
#include "tests/frontend/fuzz_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const keil::LinkMap map =
      keil::ReadLinkMapLines(SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size)));
  // A scope's lines are the half-open index range from firstLine to endLine within its module's
  // lines. Whatever the text, an outermost scope must stay inside them; the trap makes a breach a
  // crash.
  for (const keil::Module& module : map.modules)
    for (const keil::Scope& scope : module.scopes)
      if (scope.firstLine > scope.endLine || scope.endLine > module.lines.size()) __builtin_trap();
  return 0;
}
