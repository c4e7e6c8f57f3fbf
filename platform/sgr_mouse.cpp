#include "platform/sgr_mouse.h"

namespace platform {
namespace {

constexpr int kShiftBit = 4;
constexpr int kAltBit = 8;
constexpr int kCtrlBit = 16;
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;

std::uint8_t ButtonOf(int code) {
  switch (code & 3) {
    case 0: return kLeftButton;
    case 1: return kMiddleButton;
    case 2: return kRightButton;
    default: return 0;
  }
}

}  // namespace

std::optional<MouseEvent> SgrMouse::Decode(const SgrMouseReport& report, std::uint64_t nowMs) {
  modifiers_ = static_cast<std::uint8_t>(((report.code & kShiftBit) ? kLeftShift : 0) |
                                         ((report.code & kCtrlBit) ? kCtrlShift : 0) |
                                         ((report.code & kAltBit) ? kAltShift : 0));
  MouseEvent event;
  event.x = report.column - 1;
  event.y = report.row - 1;
  if (event.x < 0 || event.y < 0) return std::nullopt;
  const std::uint8_t button = ButtonOf(report.code);
  if (report.code & kWheelBit) {
    if ((report.code & 3) > 1 || report.release) return std::nullopt;  // sideways wheel
    event.action = (report.code & 1) ? MouseAction::WheelDown : MouseAction::WheelUp;
  } else if (report.code & kMotionBit) {
    // A motion report names the button dragged, or none: it resynchronises
    // what is held should a release have been lost.
    if (button == 0)
      held_ = 0;
    else
      held_ |= button;
    event.action = MouseAction::Move;
  } else if (report.release) {
    held_ = static_cast<std::uint8_t>(held_ & ~button);
    event.action = MouseAction::Up;
    if (button == 0) held_ = 0;
  } else {
    if (button == 0) return std::nullopt;
    held_ |= button;
    event.action = MouseAction::Down;
    event.doubleClick = !lastWasDouble_ && button == lastButton_ && event.x == lastX_ &&
                        event.y == lastY_ && nowMs - lastPressMs_ <= kDoubleClickMs;
    // A third quick click starts a new pair rather than being a second double.
    lastWasDouble_ = event.doubleClick;
    lastButton_ = button;
    lastX_ = event.x;
    lastY_ = event.y;
    lastPressMs_ = nowMs;
  }
  event.buttons = held_;
  return event;
}

}  // namespace platform
