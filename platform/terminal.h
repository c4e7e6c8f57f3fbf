#pragma once
// The terminal session of a full-screen program: starts curses on the
// controlling terminal, switches on the mouse and the richest keyboard
// reporting the terminal offers, and owns the display, input and speaker.
// The terminal is restored when the session ends, at exit() and on fatal
// signals (see TerminalRestorer). One session per process.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/terminal_display.h"
#include "platform/terminal_input.h"
#include "platform/terminal_speaker.h"

struct screen;  // curses' SCREEN

namespace platform {

class Terminal {
 public:
  // Throws std::runtime_error when standard input or output is no
  // terminal, or the terminal type is unknown or cannot place the cursor.
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // The screen, keyboard and clock as the program sees them.
  platform::Console Console() { return platform::Console{*display_, *input_, clock_}; }
  TerminalDisplay& Display() { return *display_; }
  TerminalInput& Input() { return *input_; }

  // How the shift state is known here: "kitty", "Linux console" or "latch".
  const char* ShiftSource() const;

 private:
  // Gives the terminal back as it was and throws std::runtime_error.
  [[noreturn]] void Abandon(const std::string& reason);
  void SwitchModesOn();
  void TakeKittyReporting();
  std::string ModesOnText() const;
  std::string ModesOffText() const;
  void UpdateResetText();

  SystemClock clock_;
  ::screen* screen_ = nullptr;
  int resizePipe_[2] = {-1, -1};
  bool xtermModes_ = false;
  bool kittyPushed_ = false;
  bool queried_ = false;  // the device attributes were asked for
  bool linuxConsole_ = false;
  std::unique_ptr<TerminalDisplay> display_;
  std::unique_ptr<TerminalInput> input_;
  std::unique_ptr<TerminalSpeaker> speaker_;
  Speaker* previousSpeaker_ = nullptr;
};

}  // namespace platform
