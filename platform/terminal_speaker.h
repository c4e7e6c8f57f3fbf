#pragma once
// The PC speaker as the terminal bell. Bells come at most one per
// kLeastGapMs, so a burst of beeps does not ring on and on; MCS51_QUIET set
// to anything but empty or 0 silences them.
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/speaker.h"

namespace platform {

class TerminalSpeaker final : public Speaker {
 public:
  static constexpr std::uint64_t kLeastGapMs = 250;

  // ring sounds the bell once; quiet comes from QuietRequested().
  TerminalSpeaker(Clock& clock, std::function<void()> ring, bool quiet);
  void Tone(int hz, int milliseconds) override;

  // The environment asks for silence (MCS51_QUIET).
  static bool QuietRequested();

 private:
  Clock& clock_;
  std::function<void()> ring_;
  bool quiet_;
  bool rang_ = false;
  std::uint64_t lastRingMs_ = 0;
};

}  // namespace platform
