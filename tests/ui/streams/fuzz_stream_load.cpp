// Loads arbitrary bytes as an object stream. Whatever the bytes, loading must
// end either in an object with the stream Ok or in a stream error and no
// object; an object that loads must write back and load again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/ui/streams/stream_test_support.h"
#include "tests/ui/streams/test_stream_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ui::TStreamRegistry registry = [] {
    ui::TStreamRegistry r;
    streamtest::RegisterTestTypes(r);
    return r;
  }();
  auto in = streamtest::ReadingStream(registry, streamtest::Bytes(data, data + size), 64);
  const auto object = in->ReadObject();
  if (object == nullptr) return 0;
  if (!in->Ok()) std::abort();

  const streamtest::Bytes rewritten = streamtest::WrittenBytes(
      registry, [&](ui::TOutStream& out) { out.WriteObject(object.get()); });
  auto again = streamtest::ReadingStream(registry, rewritten);
  const auto reloaded = again->ReadObject();
  if (reloaded == nullptr ||
      streamtest::Describe(reloaded.get()) != streamtest::Describe(object.get())) {
    std::abort();
  }
  return 0;
}
