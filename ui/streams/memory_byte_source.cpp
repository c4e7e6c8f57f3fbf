/*
 * Copies bytes out from a read position kept within the data.
 */
#include "ui/streams/memory_byte_source.h"

#include <algorithm>

namespace ui {

std::size_t MemoryByteSource::Read(std::span<std::uint8_t> buffer) {
  // Gives 0 at the end; position_ never exceeds the size, so the subtraction cannot wrap.
  const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
  position_ += count;
  return count;
}

bool MemoryByteSource::Seek(std::uint64_t position) {
  if (position > bytes_.size()) return false;
  position_ = static_cast<std::size_t>(position);
  return true;
}

}  // namespace ui
