// The front end's look at the keyboard during a run.
#include "frontend/run_keyboard/run_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"
#include "platform/scripted_input.h"

using namespace frontend;
namespace keys = platform::keys;

namespace {

struct RunWatchTest : ::testing::Test {
  platform::ScriptedInput input;
  platform::ManualClock clock;
  TRunWatch watch{input, clock};
  std::vector<std::uint16_t> taken;

  void TakeKeys() {
    watch.takeKey = [this](const platform::InputEvent& key) { taken.push_back(key.keyCode); };
  }
};

TEST_F(RunWatchTest, EscEndsTheRunAndLeavesWhatFollowsForTheNextLook) {
  TakeKeys();
  input.PushText("ab");
  input.PushMouse(platform::MouseEvent{.x = 1, .y = 1, .buttons = 0, .action = platform::MouseAction::Down});
  input.PushKey(keys::kEsc);
  input.PushKey(keys::kEnter);
  EXPECT_TRUE(watch());
  EXPECT_EQ(taken, (std::vector<std::uint16_t>{keys::CharacterKey('a'), keys::CharacterKey('b')}));
  EXPECT_EQ(input.Pending(), 1u);
  EXPECT_FALSE(watch());
  EXPECT_EQ(taken.back(), keys::kEnter);
  EXPECT_EQ(input.Pending(), 0u);
}

TEST_F(RunWatchTest, WithoutATakerKeysAreDropped) {
  input.PushKey(keys::F(2));
  input.PushText("x");
  EXPECT_FALSE(watch());
  EXPECT_EQ(input.Pending(), 0u);
}

TEST_F(RunWatchTest, ProgressIsShownOncePerInterval) {
  int shown = 0;
  watch.showProgress = [&] { ++shown; };
  clock.Advance(TRunWatch::kShowIntervalMs);
  const struct {
    std::uint64_t advanceMs;
    int shownAfter;
  } looks[] = {{0, 1}, {10, 1}, {TRunWatch::kShowIntervalMs - 11, 1}, {1, 2}, {0, 2}, {500, 3}};
  for (const auto& look : looks) {
    clock.Advance(look.advanceMs);
    EXPECT_FALSE(watch());
    EXPECT_EQ(shown, look.shownAfter) << "at " << clock.Milliseconds() << " ms";
  }
}

}  // namespace
