#pragma once
// TLineTap: a host serial line that keeps a copy of what the chip transmits
// on it, so that the Serial window shows what goes out on a pseudo-terminal
// while a terminal program on the other end sees the same. Only the chip's
// side is copied: a firmware that echoes what it receives shows it once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/serial/host_line.h"

namespace frontend {

class TLineTap final : public platform::HostLine {
 public:
  // The most bytes kept while nobody takes them; the oldest go first.
  static constexpr std::size_t kMaxKept = 64 * 1024;

  explicit TLineTap(std::shared_ptr<platform::HostLine> line);

  std::vector<std::uint8_t> ReadWaiting() override { return line_->ReadWaiting(); }
  void Write(std::span<const std::uint8_t> bytes) override;
  bool Ended() const override { return line_->Ended(); }

  // What was written since the last call.
  std::vector<std::uint8_t> TakeWritten();

 private:
  std::shared_ptr<platform::HostLine> line_;
  std::vector<std::uint8_t> written_;
};

}  // namespace frontend
