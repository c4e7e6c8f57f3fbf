/*
 * Appends each written block to a growing vector and reports success.
 */
#include "ui/streams/memory_byte_sink.h"

namespace ui {

bool MemoryByteSink::Write(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return true;
}

}  // namespace ui
