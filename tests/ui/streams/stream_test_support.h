#pragma once
// Writing objects to memory and reading them back, for the stream tests.
#include <gtest/gtest.h>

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

// A stream writing to memory, to look at its status.
inline std::unique_ptr<ui::TOutStream> WritingStream(const ui::TStreamRegistry& registry) {
  return std::make_unique<ui::TOutStream>(registry, std::make_unique<ui::MemoryByteSink>());
}

inline std::unique_ptr<ui::TInStream> ReadingStream(
    const ui::TStreamRegistry& registry, Bytes bytes,
    std::size_t bufferSize = ui::kDefaultStreamBufferSize) {
  return std::make_unique<ui::TInStream>(
      registry, std::make_unique<ui::MemoryByteSource>(std::move(bytes)), bufferSize);
}

// One object written to a stream, as bytes; a failure when the stream fails.
inline Bytes ObjectBytes(const ui::TStreamRegistry& registry, const ui::TStreamable& object) {
  auto sink = std::make_unique<ui::MemoryByteSink>();
  const ui::MemoryByteSink* bytes = sink.get();
  ui::TOutStream out(registry, std::move(sink));
  out.WriteObject(&object);
  out.Flush();
  EXPECT_TRUE(out.Ok());
  return bytes->Bytes();
}

// The object the bytes hold, as T; a failure when the stream fails.
template <class T>
std::unique_ptr<T> ObjectFromBytes(const ui::TStreamRegistry& registry, Bytes bytes) {
  ui::TInStream in(registry, std::make_unique<ui::MemoryByteSource>(std::move(bytes)));
  auto object = in.ReadObjectAs<T>();
  EXPECT_TRUE(in.Ok());
  return object;
}

}  // namespace streamtest
