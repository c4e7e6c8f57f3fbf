#pragma once
// Input from a script: tests queue keys, mouse events and shift states.
#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>

#include "platform/clock.h"
#include "platform/input_source.h"
#include "platform/key_codes.h"

namespace platform {

class ScriptedInput final : public InputSource {
 public:
  void PushKey(keys::KeyCode code, std::uint8_t shiftState = 0);
  // Each byte of a code page 866 text as the key that types it.
  void PushText(std::string_view cp866);
  void PushMouse(MouseEvent mouse, std::uint8_t shiftState = 0);
  void PushEvent(const InputEvent& event);
  // The shift state reported while no event says otherwise.
  void SetShiftState(std::uint8_t state) { shiftState_ = state; }
  // A change of the held modifiers as a step of the script: the program sees
  // it at its next ShiftState call, EventWaiting reports no event while it
  // is pending, and a read takes it on the way to the next event. Each
  // ShiftState call takes one change. So PushShiftState(kAltShift),
  // PushKey(AltF(3), kAltShift), PushShiftState(0) holds Alt, presses F3 and
  // lets go.
  void PushShiftState(std::uint8_t state);
  // Called when a read finds the queue empty, so a test can end the program
  // (for example by pushing Alt-X) instead of waiting forever.
  void OnEmpty(std::function<void(ScriptedInput&)> handler) { onEmpty_ = std::move(handler); }
  // Called when EventWaiting has found the script empty `polls` times in a
  // row. A run polls the keyboard for Esc as it goes; a test ends a run that
  // would never end on its own here instead of hanging.
  void OnEmptyPolls(std::size_t polls, std::function<void(ScriptedInput&)> handler) {
    emptyPollLimit_ = polls;
    onEmptyPolls_ = std::move(handler);
  }

  bool EventWaiting() override;
  std::optional<InputEvent> Read(int timeoutMs) override;
  std::uint8_t ShiftState() override;

  std::size_t Pending() const { return queue_.size(); }

 private:
  struct Step {
    bool shiftChange;  // else an event
    InputEvent event;  // for a shift change, only shiftState counts
  };
  // Takes a shift change at the front of the script; false when there is none.
  bool TakeShiftChange();

  std::deque<Step> queue_;
  std::uint8_t shiftState_ = 0;
  bool shiftPolled_ = false;  // ShiftState was called since EventWaiting
  std::function<void(ScriptedInput&)> onEmpty_;
  std::size_t emptyPollLimit_ = 0;
  std::size_t emptyPolls_ = 0;  // EventWaiting calls in a row that found nothing
  std::function<void(ScriptedInput&)> onEmptyPolls_;
};

// A clock that only moves when the program pauses or a test advances it.
class ManualClock final : public Clock {
 public:
  std::uint64_t Milliseconds() override { return now_; }
  void Pause(int milliseconds) override {
    if (milliseconds > 0) now_ += static_cast<std::uint64_t>(milliseconds);
  }
  void Advance(std::uint64_t milliseconds) { now_ += milliseconds; }

 private:
  std::uint64_t now_ = 0;
};

}  // namespace platform
