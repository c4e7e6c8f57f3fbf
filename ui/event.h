#pragma once
// One event of the event loop. An event whose What is evNothing has been
// handled; ClearEvent is how a view says so.
#include <cstdint>

#include "ui/commands.h"
#include "ui/geometry.h"

namespace ui {

class TView;

constexpr std::uint16_t evNothing = 0x0000;
constexpr std::uint16_t evMouseDown = 0x0001;
constexpr std::uint16_t evMouseUp = 0x0002;
constexpr std::uint16_t evMouseMove = 0x0004;
constexpr std::uint16_t evMouseAuto = 0x0008;
constexpr std::uint16_t evMouseWheel = 0x0020;
constexpr std::uint16_t evKeyDown = 0x0010;
constexpr std::uint16_t evCommand = 0x0100;
constexpr std::uint16_t evBroadcast = 0x0200;

constexpr std::uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
constexpr std::uint16_t evKeyboard = evKeyDown;
constexpr std::uint16_t evMessage = 0xFF00;

// Events sent to the view under the mouse rather than the focused one.
constexpr std::uint16_t positionalEvents = evMouse;
// Events sent to the focused chain in three phases.
constexpr std::uint16_t focusedEvents = evKeyboard | evCommand;

struct TMouseData {
  TPoint Where;  // global cell position; views call MakeLocal
  std::uint8_t Buttons = 0;
  bool DoubleClick = false;
  int Wheel = 0;  // -1 up, +1 down
};

struct TKeyData {
  std::uint16_t KeyCode = 0;  // BIOS code: scan * 100h + character
  std::uint8_t ShiftState = 0;
  std::uint8_t CharCode() const { return static_cast<std::uint8_t>(KeyCode & 0xFF); }
  std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(KeyCode >> 8); }
};

struct TMessageData {
  TCommand Command = 0;
  void* InfoPtr = nullptr;
};

struct TEvent {
  std::uint16_t What = evNothing;
  TMouseData Mouse;
  TKeyData KeyDown;
  TMessageData Message;

  static TEvent Key(std::uint16_t keyCode, std::uint8_t shift = 0) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = keyCode;
    e.KeyDown.ShiftState = shift;
    return e;
  }
  static TEvent Command(TCommand command, void* info = nullptr) {
    TEvent e;
    e.What = evCommand;
    e.Message = {command, info};
    return e;
  }
  static TEvent Broadcast(TCommand command, void* info = nullptr) {
    TEvent e;
    e.What = evBroadcast;
    e.Message = {command, info};
    return e;
  }
};

}  // namespace ui
