#include "platform/terminal_speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scripted_input.h"

namespace platform {
namespace {

TEST(TerminalSpeaker, RingsAtMostOncePerGap) {
  ManualClock clock;
  int rings = 0;
  TerminalSpeaker speaker(
      clock, [&rings] { ++rings; }, false);
  speaker.Tone(750, 180);
  speaker.Tone(1500, 120);  // the second half of the error beep
  EXPECT_EQ(rings, 1);
  clock.Advance(TerminalSpeaker::kLeastGapMs - 1);
  speaker.Tone(600, 200);
  EXPECT_EQ(rings, 1);
  clock.Advance(1);
  speaker.Tone(600, 200);
  EXPECT_EQ(rings, 2);
  speaker.Tone(0, 200);  // a pause, not a tone
  clock.Advance(1000);
  speaker.Tone(600, 0);
  EXPECT_EQ(rings, 2);
}

TEST(TerminalSpeaker, QuietSettingSilencesIt) {
  ManualClock clock;
  int rings = 0;
  TerminalSpeaker speaker(
      clock, [&rings] { ++rings; }, true);
  speaker.Tone(600, 200);
  EXPECT_EQ(rings, 0);

  struct Row {
    const char* value;
    bool quiet;
  };
  for (const Row& row :
       {Row{nullptr, false}, Row{"", false}, Row{"0", false}, Row{"1", true}, Row{"yes", true}}) {
    if (row.value)
      ::setenv("MCS51_QUIET", row.value, 1);
    else
      ::unsetenv("MCS51_QUIET");
    EXPECT_EQ(TerminalSpeaker::QuietRequested(), row.quiet) << (row.value ? row.value : "unset");
  }
  ::unsetenv("MCS51_QUIET");
}

}  // namespace
}  // namespace platform
