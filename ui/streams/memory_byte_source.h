/*
 * Owns its bytes and serves them from one position, which Read advances and Seek sets.
 */
#pragma once
// Bytes held in memory, read as a stream.
#include <string_view>
#include <vector>

#include "ui/streams/byte_source.h"

namespace ui {

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Copies the span, so the caller's memory need not outlive the source.
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes)
      : bytes_(bytes.begin(), bytes.end()) {}

  std::size_t Read(std::span<std::uint8_t> buffer) override;
  bool Seek(std::uint64_t position) override;
  std::uint64_t Size() const override { return bytes_.size(); }
  int SystemError() const override { return 0; }

 private:
  std::vector<std::uint8_t> bytes_;
  // Stays at or below bytes_.size().
  std::size_t position_ = 0;
};

}  // namespace ui
