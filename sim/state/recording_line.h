#pragma once
// A host serial line that passes everything through to the real one and
// logs it, each block of bytes stamped with the host's instruction count:
// what came in, to be fed again when a history re-runs a stretch, and what
// went out, for showing what had been received by a point in the past.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/serial/host_line.h"

namespace sim {

struct StampedBytes {
  std::uint64_t instruction = 0;  // the host's count when they passed
  std::vector<std::uint8_t> bytes;
};

class RecordingLine final : public platform::HostLine {
 public:
  RecordingLine(platform::HostLine& line, const std::uint64_t& instructions)
      : line_(line), instructions_(instructions) {}

  std::vector<std::uint8_t> ReadWaiting() override;
  void Write(std::span<const std::uint8_t> bytes) override;
  bool Ended() const override { return line_.Ended(); }

  platform::HostLine& Line() { return line_; }

  // Blocks in order of their stamps; a block's index counts from the first
  // one ever logged, so it stays the same when older ones are dropped.
  std::deque<StampedBytes> received;
  std::deque<StampedBytes> sent;
  std::uint64_t droppedReceived = 0;

 private:
  platform::HostLine& line_;
  const std::uint64_t& instructions_;
};

// The line a re-run serves: it brings nothing, and what the chip sends was
// delivered the first time.
class SilentLine final : public platform::HostLine {
 public:
  std::vector<std::uint8_t> ReadWaiting() override { return {}; }
  void Write(std::span<const std::uint8_t>) override {}
};

}  // namespace sim
