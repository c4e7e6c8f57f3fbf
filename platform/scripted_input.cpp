#include "platform/scripted_input.h"

namespace platform {

void ScriptedInput::PushKey(keys::KeyCode code, std::uint8_t shiftState) {
  InputEvent event;
  event.kind = EventKind::Key;
  event.keyCode = code;
  event.shiftState = shiftState;
  queue_.push_back(event);
}

void ScriptedInput::PushText(std::string_view cp866) {
  for (char c : cp866) PushKey(keys::CharacterKey(static_cast<std::uint8_t>(c)));
}

void ScriptedInput::PushMouse(MouseEvent mouse, std::uint8_t shiftState) {
  InputEvent event;
  event.kind = EventKind::Mouse;
  event.mouse = mouse;
  event.shiftState = shiftState;
  queue_.push_back(event);
}

void ScriptedInput::PushEvent(const InputEvent& event) { queue_.push_back(event); }

std::optional<InputEvent> ScriptedInput::Read(int /*timeoutMs*/) {
  if (queue_.empty() && onEmpty_) onEmpty_(*this);
  if (queue_.empty()) return std::nullopt;
  InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

}  // namespace platform
