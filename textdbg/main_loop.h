#pragma once
// tarvik51's main loop: waits for a key, a mouse click or a mouse move
// while showing the menu of a held modifier, turns the input into a command
// and carries it out, until Quit ends the program.
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/input_source.h"
#include "platform/motion_counter.h"
#include "textdbg/tarvik_commands.h"

namespace textdbg {

class MainLoop {
 public:
  MainLoop(TarvikSession& session, TarvikDisplay& screen, platform::InputSource& input,
           platform::Clock& clock);

  // Returns only by Terminate.
  [[noreturn]] void Run();

 private:
  // Returns the command of a mouse motion that passed the threshold, or
  // nothing when a key or a button press is waiting to be read.
  std::optional<KeyCommand> WaitForInput();
  void ShowModifierMenu(std::uint8_t state, bool changed);
  std::optional<KeyCommand> TakeMouseMotion(const platform::MouseEvent& mouse);
  KeyCommand CommandOf(const platform::InputEvent& event);

  KeyInput keys_;
  DebuggerContext context_;
  DebuggerCommands commands_;
  platform::MotionCounter motion_;
  int motionX_ = 0;
  int motionY_ = 0;
  std::uint8_t lastShiftState_ = 0;
  bool menuShown_ = false;
};

}  // namespace textdbg
