#pragma once
// A speaker that keeps the tones it is given instead of sounding them; it is
// the machine's speaker while it lives.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/speaker.h"

class RecordingSpeaker final : public platform::Speaker {
 public:
  RecordingSpeaker() : previous_(platform::InstallSpeaker(this)) {}
  ~RecordingSpeaker() override { platform::InstallSpeaker(previous_); }
  RecordingSpeaker(const RecordingSpeaker&) = delete;
  RecordingSpeaker& operator=(const RecordingSpeaker&) = delete;

  void Tone(int hz, int milliseconds) override { tones.emplace_back(hz, milliseconds); }
  // How many times the tone of hz for milliseconds sounded.
  int Count(int hz, int milliseconds) const {
    return static_cast<int>(std::count(tones.begin(), tones.end(), std::pair{hz, milliseconds}));
  }

  std::vector<std::pair<int, int>> tones;

 private:
  platform::Speaker* previous_;
};
