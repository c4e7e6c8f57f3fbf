#pragma once
// Drives a whole application without a terminal: keys and mouse go in
// through a scripted input, the screen is read back from a headless
// display. Make the session first, then the application on its console,
// then Attach.
//
//   THeadlessSession session;
//   TApplication app(session.console);
//   session.Attach(app);
//   session.Key(platform::keys::F(10));
//   session.RunUntilIdle();
//   EXPECT_TRUE(session.ScreenContains("Files"));
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/headless_display.h"
#include "platform/key_codes.h"
#include "platform/scripted_input.h"

namespace ui {

class TApplication;

// Thrown when a modal loop waits for input and the script has nothing
// more: the test would otherwise hang.
struct TScriptExhausted : std::runtime_error {
  TScriptExhausted() : std::runtime_error("script ended while a modal loop waits for input") {}
};

// Thrown when a run polls the keyboard on and on and the script has
// nothing: the program under test would otherwise run for ever.
struct TRunWithoutEnd : std::runtime_error {
  TRunWithoutEnd() : std::runtime_error("a run went on with no input and no end in sight") {}
};

class THeadlessSession {
 public:
  // Keyboard polls with nothing waiting before TRunWithoutEnd: far more
  // than any run of a test takes (a simulator run polls once every few
  // ten thousand instructions).
  static constexpr std::size_t kPollsWithoutEnd = 10'000;

  explicit THeadlessSession(int width = 80, int height = 25, bool colours = true);

  platform::HeadlessDisplay display;
  platform::ScriptedInput input;
  platform::ManualClock clock;
  platform::Console console{display, input, clock};

  void Attach(TApplication& app);

  void Key(platform::keys::KeyCode code, std::uint8_t shiftState = 0) { input.PushKey(code, shiftState); }
  void Text(std::string_view cp866) { input.PushText(cp866); }
  // A left click (press and release) at a screen cell.
  void Click(int x, int y, bool doubleClick = false);
  // Press at from, move to to, release there.
  void Drag(int fromX, int fromY, int toX, int toY);

  // Handles events at the top level until the input is used up.
  void RunUntilIdle();
  // A step to run the next time a modal loop finds no input (to look at the
  // screen while a dialog is open and push the keys that go on).
  void WhenIdle(std::function<void()> step) { steps_.push_back(std::move(step)); }

  // What the screen shows now (repainted first).
  std::string Row(int y);
  std::string ScreenText();
  bool ScreenContains(std::string_view cp866);
  std::uint8_t AttributeAt(int x, int y);
  char CharAt(int x, int y);
  // Column and row of the first occurrence of text, or {-1, -1}.
  std::pair<int, int> Find(std::string_view cp866);

 private:
  void OnIdle();
  TApplication* app_ = nullptr;
  std::deque<std::function<void()>> steps_;
  bool topLevelFetch_ = false;
};

}  // namespace ui
