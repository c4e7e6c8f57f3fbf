// Reads arbitrary bytes as a help file and every topic its index names.
// Whatever the bytes, each topic that comes back must be sound: its
// cross-references lie inside its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/ui/streams/stream_test_support.h"
#include "ui/help/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ui::TStreamRegistry noTypes;
  ui::THelpFile file(streamtest::ReadingStream(noTypes, streamtest::Bytes(data, data + size), 64));
  for (const std::uint16_t context : file.Contexts()) {
    const ui::THelpTopic topic = file.GetTopic(context);
    for (const ui::THelpCrossReference& reference : topic.crossReferences) {
      if (reference.line < 0 || static_cast<std::size_t>(reference.line) >= topic.lines.size() ||
          reference.length < 1 ||
          static_cast<std::size_t>(reference.column + reference.length) >
              topic.lines[static_cast<std::size_t>(reference.line)].size()) {
        std::abort();
      }
    }
  }
  return 0;
}
