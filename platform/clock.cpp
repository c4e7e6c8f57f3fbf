#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

std::uint64_t SystemClock::Milliseconds() {
  using namespace std::chrono;
  // A steady clock never reads before its epoch.
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::Pause(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
