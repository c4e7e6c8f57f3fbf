#include "frontend/desktop/error_beep.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/speaker.h"

using namespace frontend;

namespace {

class RecordingSpeaker final : public platform::Speaker {
 public:
  void Tone(int hz, int ms) override { tones.push_back({hz, ms}); }
  std::vector<std::pair<int, int>> tones;
};

TEST(BeepTest, PlaysTheTwoTones) {
  RecordingSpeaker speaker;
  platform::Speaker* previous = platform::InstallSpeaker(&speaker);
  Beep();
  platform::InstallSpeaker(previous);
  EXPECT_EQ(speaker.tones, (std::vector<std::pair<int, int>>{{750, 180}, {1500, 120}}));
}

}  // namespace
