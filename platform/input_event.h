#pragma once
// Input as the PC BIOS and a mouse driver would deliver it.
#include <cstdint>

namespace platform {

// BIOS shift-state bits (the keyboard flags byte).
enum ShiftBits : std::uint8_t {
  kRightShift = 0x01,
  kLeftShift = 0x02,
  kCtrlShift = 0x04,
  kAltShift = 0x08,
  kAnyShift = kRightShift | kLeftShift,
};

enum MouseButtons : std::uint8_t { kLeftButton = 0x01, kRightButton = 0x02, kMiddleButton = 0x04 };

enum class MouseAction : std::uint8_t { Down, Up, Move, WheelUp, WheelDown };

struct MouseEvent {
  int x = 0;  // cell column, 0-based
  int y = 0;  // cell row, 0-based
  std::uint8_t buttons = 0;  // buttons held after the event
  MouseAction action = MouseAction::Move;
  bool doubleClick = false;
};

enum class EventKind : std::uint8_t { Key, Mouse, Resize };

struct InputEvent {
  EventKind kind = EventKind::Key;
  // BIOS key code: scan code * 100h + character (code page 866).
  std::uint16_t keyCode = 0;
  // Shift state at the time of the event.
  std::uint8_t shiftState = 0;
  MouseEvent mouse{};
};

}  // namespace platform
