#include "platform/terminal_speaker.h"

#include <cstdlib>
#include <string_view>

namespace platform {

TerminalSpeaker::TerminalSpeaker(Clock& clock, std::function<void()> ring, bool quiet)
    : clock_(clock), ring_(std::move(ring)), quiet_(quiet) {}

void TerminalSpeaker::Tone(int hz, int milliseconds) {
  if (quiet_ || hz <= 0 || milliseconds <= 0) return;
  const std::uint64_t now = clock_.Milliseconds();
  if (rang_ && now - lastRingMs_ < kLeastGapMs) return;
  rang_ = true;
  lastRingMs_ = now;
  ring_();
}

bool TerminalSpeaker::QuietRequested() {
  const char* value = std::getenv("MCS51_QUIET");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace platform
