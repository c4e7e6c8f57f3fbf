#pragma once
// The keyboard and mouse as tarvik51's loops read them: one event can be
// looked at without being taken (the key that closes a help screen is then
// carried out as a command), waiting presents the screen first, and every
// wait looks for a termination signal.
#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/input_source.h"

namespace textdbg {

class KeyInput {
 public:
  // beforeWait is called each time the program is about to wait (it
  // presents the screen).
  KeyInput(platform::InputSource& input, platform::Clock& clock, std::function<void()> beforeWait);

  // The held modifiers (BIOS shift-state bits).
  std::uint8_t ShiftState() { return input_.ShiftState(); }
  // An event when one is waiting, else nothing; never waits.
  std::optional<platform::InputEvent> Poll();
  // The next key, waiting for it; mouse and resize events are dropped.
  platform::InputEvent WaitKey();
  // The event is read again by the next Poll or WaitKey.
  void PutBack(const platform::InputEvent& event) { pending_ = event; }

  // Pauses, presenting the screen first; a long pause is cut into slices so
  // that a termination signal is seen within one.
  void Pause(int milliseconds);
  // One idle slice of a waiting loop.
  void Idle() { Pause(kIdleSliceMs); }

  static constexpr int kIdleSliceMs = 10;

 private:
  platform::InputSource& input_;
  platform::Clock& clock_;
  std::function<void()> beforeWait_;
  std::optional<platform::InputEvent> pending_;
};

}  // namespace textdbg
