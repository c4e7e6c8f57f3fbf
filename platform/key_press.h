#pragma once
// A key as the terminal reports it, before it becomes a BIOS key code: which
// key, the character it types, and the modifiers held with it.
#include <cstdint>

namespace platform {

enum class Key : std::uint8_t {
  Character,  // a typed character; see KeyPress::ch
  Esc,
  Enter,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  Center,  // keypad 5 without Num Lock
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

constexpr Key FunctionKey(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }
constexpr int FunctionNumber(Key key) {
  return static_cast<int>(key) - static_cast<int>(Key::F1) + 1;
}

struct KeyPress {
  Key key = Key::Character;
  std::uint8_t ch = 0;         // code page 866 byte, for Key::Character
  std::uint8_t modifiers = 0;  // ShiftBits
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

}  // namespace platform
