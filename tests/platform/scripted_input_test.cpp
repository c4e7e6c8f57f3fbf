#include "platform/scripted_input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedInput, TextBecomesTheKeysThatTypeIt) {
  ScriptedInput input;
  input.PushText("aZ1\r\xA6");  // ж in code page 866
  std::vector<keys::KeyCode> codes;
  while (std::optional<InputEvent> event = input.Read(0)) codes.push_back(event->keyCode);
  EXPECT_EQ(codes, (std::vector<keys::KeyCode>{0x1E61, 0x2C5A, 0x0231, keys::kEnter, 0x00A6}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(ScriptedInput, ShiftStateChangesAreStepsOfTheScript) {
  ScriptedInput input;
  input.PushShiftState(kAltShift);
  input.PushKey(keys::AltF(3), kAltShift);
  input.PushShiftState(0);
  input.PushShiftState(kLeftShift);
  input.PushShiftState(0);
  // A polling loop as tarvik51's: shift state first, then is a key waiting.
  EXPECT_EQ(input.ShiftState(), kAltShift);
  EXPECT_TRUE(input.EventWaiting());
  EXPECT_EQ(input.Read(0)->keyCode, keys::AltF(3));
  EXPECT_EQ(input.ShiftState(), 0);
  EXPECT_FALSE(input.EventWaiting()) << "a change is pending";
  EXPECT_EQ(input.ShiftState(), kLeftShift);
  EXPECT_FALSE(input.EventWaiting());
  EXPECT_EQ(input.ShiftState(), 0);
  EXPECT_EQ(input.Pending(), 0u);

  // A program that never asks for the shift state still gets to its keys.
  input.PushShiftState(kCtrlShift);
  input.PushShiftState(0);
  input.PushKey(keys::kEsc);
  bool waiting = false;
  for (int poll = 0; poll < 5 && !waiting; ++poll) waiting = input.EventWaiting();
  EXPECT_TRUE(waiting);
  input.PushShiftState(kAltShift);
  input.PushKey(keys::kEnter);
  EXPECT_EQ(input.Read(0)->keyCode, keys::kEsc);
  EXPECT_EQ(input.Read(0)->keyCode, keys::kEnter);
  EXPECT_EQ(input.ShiftState(), kAltShift);
}

TEST(ScriptedInput, EmptyPollsInARowCallTheHandlerWhichMayEndTheWait) {
  ScriptedInput input;
  int calls = 0;
  input.OnEmptyPolls(3, [&](ScriptedInput& script) {
    ++calls;
    script.PushKey(keys::kEsc);
  });
  EXPECT_FALSE(input.EventWaiting());
  EXPECT_FALSE(input.EventWaiting());
  EXPECT_TRUE(input.EventWaiting());  // the third empty poll pushed Esc
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(input.Read(0));
  // A poll that finds an event starts the count again.
  input.PushKey(keys::kEnter);
  EXPECT_TRUE(input.EventWaiting());
  ASSERT_TRUE(input.Read(0));
  EXPECT_FALSE(input.EventWaiting());
  EXPECT_FALSE(input.EventWaiting());
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
