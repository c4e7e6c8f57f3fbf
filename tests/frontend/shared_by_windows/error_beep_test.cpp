#include "frontend/shared_by_windows/error_beep.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/platform/recording_speaker.h"

using namespace frontend;

namespace {

TEST(BeepTest, PlaysTheTwoTones) {
  RecordingSpeaker speaker;
  Beep();
  EXPECT_EQ(speaker.tones, (std::vector<std::pair<int, int>>{{750, 180}, {1500, 120}}));
}

}  // namespace
