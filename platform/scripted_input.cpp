#include "platform/scripted_input.h"

namespace platform {

void ScriptedInput::PushKey(keys::KeyCode code, std::uint8_t shiftState) {
  InputEvent event;
  event.kind = EventKind::Key;
  event.keyCode = code;
  event.shiftState = shiftState;
  queue_.push_back(Step{false, event});
}

void ScriptedInput::PushText(std::string_view cp866) {
  for (char c : cp866) PushKey(keys::CharacterKey(static_cast<std::uint8_t>(c)));
}

void ScriptedInput::PushMouse(MouseEvent mouse, std::uint8_t shiftState) {
  InputEvent event;
  event.kind = EventKind::Mouse;
  event.mouse = mouse;
  event.shiftState = shiftState;
  queue_.push_back(Step{false, event});
}

void ScriptedInput::PushEvent(const InputEvent& event) { queue_.push_back(Step{false, event}); }

void ScriptedInput::PushShiftState(std::uint8_t state) {
  InputEvent change;
  change.shiftState = state;
  queue_.push_back(Step{true, change});
}

bool ScriptedInput::TakeShiftChange() {
  if (queue_.empty() || !queue_.front().shiftChange) return false;
  shiftState_ = queue_.front().event.shiftState;
  queue_.pop_front();
  return true;
}

bool ScriptedInput::EventWaiting() {
  const bool shiftPolled = shiftPolled_;
  shiftPolled_ = false;
  if (queue_.empty() && onEmptyPolls_ && ++emptyPolls_ >= emptyPollLimit_) {
    emptyPolls_ = 0;
    onEmptyPolls_(*this);
  }
  if (queue_.empty()) return false;
  emptyPolls_ = 0;
  if (!queue_.front().shiftChange) return true;
  // The change is the program's next ShiftState call's to see; a program
  // that does not ask for the shift state passes it here.
  if (!shiftPolled) TakeShiftChange();
  return false;
}

std::uint8_t ScriptedInput::ShiftState() {
  TakeShiftChange();
  shiftPolled_ = true;
  return shiftState_;
}

std::optional<InputEvent> ScriptedInput::Read(int /*timeoutMs*/) {
  while (TakeShiftChange()) {
  }
  if (queue_.empty() && onEmpty_) onEmpty_(*this);
  while (TakeShiftChange()) {
  }
  if (queue_.empty()) return std::nullopt;
  InputEvent event = queue_.front().event;
  queue_.pop_front();
  return event;
}

}  // namespace platform
