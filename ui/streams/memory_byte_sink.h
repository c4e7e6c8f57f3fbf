/*
 * Gathers a stream's output in a vector that stays readable after Finish.
 */
#pragma once
// Collects a stream's bytes in memory.
#include <vector>

#include "ui/streams/byte_sink.h"

namespace ui {

class MemoryByteSink : public ByteSink {
 public:
  bool Write(std::span<const std::uint8_t> bytes) override;
  bool Finish() override { return true; }
  int SystemError() const override { return 0; }

  // Refers to the sink's own storage: later writes change it, and it ends with the sink.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace ui
