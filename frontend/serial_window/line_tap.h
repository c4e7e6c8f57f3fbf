#pragma once
// TLineTap: a host serial line that keeps a copy of what the chip transmits
// on it, so that the Serial window shows what goes out on a pseudo-terminal
// while a terminal program on the other end sees the same. Only the chip's
// side is copied: a firmware that echoes what it receives shows it once.
// Keys typed into the Serial window may come in through it too (Type), so
// that a recording of the line logs them; a tap without a line behind it
// has only those and the copy.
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

  // line may be null.
  explicit TLineTap(std::shared_ptr<platform::HostLine> line);

  // The typed bytes first, then the line's.
  std::vector<std::uint8_t> ReadWaiting() override;
  void Write(std::span<const std::uint8_t> bytes) override;
  bool Ended() const override { return line_ && line_->Ended(); }

  void Type(std::span<const std::uint8_t> bytes);
  // What was written since the last call.
  std::vector<std::uint8_t> TakeWritten();

 private:
  std::shared_ptr<platform::HostLine> line_;
  std::vector<std::uint8_t> written_;
  std::vector<std::uint8_t> typed_;
};

}  // namespace frontend
