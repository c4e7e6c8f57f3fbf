// The engine sequences of the run commands on the simulator.
#include "core/run/run_commands.h"

#include <gtest/gtest.h>

#include "mcs51/hex_text.h"
#include "platform/key_codes.h"
#include "platform/scripted_input.h"
#include "target/target.h"

using namespace core;

namespace {

struct RunCommandsTest : ::testing::Test {
  platform::ScriptedInput keys;
  TTarget target{TargetHost{.keys = &keys}};
  // NOPs from 0100h to 010Fh, then SJMP $ at 0110h.
  RunCommandsTest() {
    target.WriteCode(0x80, 0x0110);
    target.WriteCode(0xFE, 0x0111);
    StartText = "0100";
  }
};

TEST(BreakPointTooClose, SignedDifferenceBetweenMinusTwoAndTwo) {
  const struct {
    std::uint16_t brk, stop;
    bool close;
  } cases[] = {{0x0106, 0x0108, true},  {0x010A, 0x0108, true},  {0x0108, 0x0108, true},
               {0x0105, 0x0108, false}, {0x010B, 0x0108, false}, {0xFFFF, 0x0001, true},
               {0x0001, 0xFFFF, true},  {0x8000, 0x0000, false}};
  for (const auto& c : cases)
    EXPECT_EQ(BreakPointTooClose(c.brk, c.stop), c.close) << std::hex << c.brk << " " << c.stop;
}

TEST_F(RunCommandsTest, RunTillCursorDropsABreakPointNextToTheCursor) {
  const struct {
    int offset;  // break point relative to the stop point 0108h
    std::uint8_t result;
    bool breakKept;
  } cases[] = {{-3, kRunAtBreak, true}, {-2, kRunAtStop, false}, {-1, kRunAtStop, false},
               {0, kRunAtStop, false},  {1, kRunAtStop, false},  {2, kRunAtStop, false},
               {3, kRunAtStop, true}};
  for (const auto& c : cases) {
    StartText = "0100";
    StopText = "0108";
    BreakText = mcs51::HexWordText(static_cast<std::uint16_t>(0x0108 + c.offset));
    EXPECT_EQ(RunTillCursor(target), c.result) << c.offset;
    EXPECT_EQ(!BreakText.empty(), c.breakKept) << c.offset;
    EXPECT_EQ(target.BreakAddr != 0, c.breakKept) << c.offset;
    EXPECT_EQ(StartText, c.result == kRunAtBreak ? mcs51::HexWordText(static_cast<std::uint16_t>(0x0108 + c.offset))
                                                 : std::string("0108"))
        << c.offset;
  }
}

TEST_F(RunCommandsTest, StepGoesOnUntilTheStartLineIsShown) {
  int asked = 0;
  const auto shownAt0104 = [&] {
    ++asked;
    return StartText == "0104";
  };
  EXPECT_EQ(StepUntilShown(target, shownAt0104), kRunAtStop);
  EXPECT_EQ(StartText, "0104");
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(CycleCount, 4);
}

TEST_F(RunCommandsTest, StepTakesThePcFromTheStartText) {
  target.PC = 0x0108;
  EXPECT_EQ(StepUntilShown(target, [] { return true; }), kRunAtStop);
  EXPECT_EQ(StartText, "0101");
}

TEST_F(RunCommandsTest, RunRefreshDropsTheBreakPointAndRefreshesAtEveryArrival) {
  BreakText = "0104";
  StopText = "0110";
  target.SetBreakPoint();
  int refreshes = 0;
  // The jump to itself arrives at the stop point after every instruction;
  // the user presses Esc during the third refresh.
  RunRefresh(target, [&] {
    if (++refreshes == 3) keys.PushKey(platform::keys::kEsc);
  });
  EXPECT_EQ(refreshes, 3);
  EXPECT_TRUE(BreakText.empty());
  EXPECT_EQ(target.BreakAddr, 0);
  EXPECT_EQ(StartText, "0110");
}

TEST_F(RunCommandsTest, AnimateStepsHereThenOnUntilSomeWindowShowsTheStart) {
  std::vector<std::string> executed;
  std::vector<std::string> shownBeforeStep;
  int anywhereAsked = 0;
  const TAnimateSteps steps{[] { return StartText < "0103"; },
                            [&](const std::string& address) { executed.push_back(address); },
                            [&] {
                              ++anywhereAsked;
                              return StartText == "0106";
                            },
                            [&] { shownBeforeStep.push_back(StartText); }};
  EXPECT_TRUE(AnimateSeries(target, steps));
  // Steps in this view: 0100, 0101, 0102 (which leads out of it); then on
  // without history until another window shows 0106. The screen is shown
  // before each step of the series and once before stepping on.
  EXPECT_EQ(executed, (std::vector<std::string>{"0100", "0101", "0102"}));
  EXPECT_EQ(shownBeforeStep, (std::vector<std::string>{"0100", "0101", "0102", "0103"}));
  EXPECT_EQ(StartText, "0106");
  EXPECT_EQ(anywhereAsked, 4);
}

TEST_F(RunCommandsTest, AnimateEndsWhenTheNextStartIsAlreadyShownElsewhere) {
  const TAnimateSteps steps{[] { return false; }, [](const std::string&) {}, [] { return true; }, [] {}};
  EXPECT_TRUE(AnimateSeries(target, steps));
  EXPECT_EQ(StartText, "0101");
}

}  // namespace
