#pragma once
// Writing objects to memory and reading them back, for the stream tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/streams/in_stream.h"
#include "ui/streams/memory_byte_sink.h"
#include "ui/streams/memory_byte_source.h"
#include "ui/streams/out_stream.h"

namespace streamtest {

using Bytes = std::vector<std::uint8_t>;

// What write puts on a stream, as bytes; the stream must stay Ok.
inline Bytes WrittenBytes(const ui::TStreamRegistry& registry,
                          const std::function<void(ui::TOutStream&)>& write,
                          std::size_t bufferSize = ui::kDefaultStreamBufferSize) {
  auto sink = std::make_unique<ui::MemoryByteSink>();
  const ui::MemoryByteSink* bytes = sink.get();
  ui::TOutStream out(registry, std::move(sink), bufferSize);
  write(out);
  out.Close();
  return out.Ok() ? bytes->Bytes() : Bytes();
}

inline std::unique_ptr<ui::TInStream> ReadingStream(
    const ui::TStreamRegistry& registry, Bytes bytes,
    std::size_t bufferSize = ui::kDefaultStreamBufferSize) {
  return std::make_unique<ui::TInStream>(
      registry, std::make_unique<ui::MemoryByteSource>(std::move(bytes)), bufferSize);
}

}  // namespace streamtest
