#pragma once
// Time: a monotonic millisecond count and pauses.
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t Milliseconds() = 0;
  virtual void Pause(int milliseconds) = 0;
};

// The real clock of the machine.
class SystemClock final : public Clock {
 public:
  std::uint64_t Milliseconds() override;
  void Pause(int milliseconds) override;
};

}  // namespace platform
