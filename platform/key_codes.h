#pragma once
// BIOS key codes: scan code * 100h + character, as INT 16h reports them.
// Ctrl-Ins/Del and Shift-Ins/Del use the text-UI framework's codes 0400h-0700h.
#include <cstdint>

namespace platform::keys {

using KeyCode = std::uint16_t;

constexpr KeyCode kNoKey = 0x0000;
constexpr KeyCode kEsc = 0x011B;
constexpr KeyCode kEnter = 0x1C0D;
constexpr KeyCode kCtrlEnter = 0x1C0A;
constexpr KeyCode kBackspace = 0x0E08;
constexpr KeyCode kCtrlBackspace = 0x0E7F;
constexpr KeyCode kAltBackspace = 0x0E00;
constexpr KeyCode kTab = 0x0F09;
constexpr KeyCode kShiftTab = 0x0F00;
constexpr KeyCode kSpace = 0x3920;

constexpr KeyCode kUp = 0x4800;
constexpr KeyCode kDown = 0x5000;
constexpr KeyCode kLeft = 0x4B00;
constexpr KeyCode kRight = 0x4D00;
constexpr KeyCode kHome = 0x4700;
constexpr KeyCode kEnd = 0x4F00;
constexpr KeyCode kPgUp = 0x4900;
constexpr KeyCode kPgDn = 0x5100;
constexpr KeyCode kIns = 0x5200;
constexpr KeyCode kDel = 0x5300;

constexpr KeyCode kCtrlLeft = 0x7300;
constexpr KeyCode kCtrlRight = 0x7400;
constexpr KeyCode kCtrlEnd = 0x7500;
constexpr KeyCode kCtrlPgDn = 0x7600;
constexpr KeyCode kCtrlHome = 0x7700;
constexpr KeyCode kCtrlPgUp = 0x8400;
constexpr KeyCode kCtrlUp = 0x8D00;
constexpr KeyCode kCtrlDown = 0x9100;
constexpr KeyCode kCtrlIns = 0x0400;
constexpr KeyCode kShiftIns = 0x0500;
constexpr KeyCode kCtrlDel = 0x0600;
constexpr KeyCode kShiftDel = 0x0700;

// F1..F10 plain, with Shift, Ctrl and Alt: n is 1..10.
constexpr KeyCode F(int n) { return static_cast<KeyCode>((0x3A + n) << 8); }
constexpr KeyCode ShiftF(int n) { return static_cast<KeyCode>((0x53 + n) << 8); }
constexpr KeyCode CtrlF(int n) { return static_cast<KeyCode>((0x5D + n) << 8); }
constexpr KeyCode AltF(int n) { return static_cast<KeyCode>((0x67 + n) << 8); }
constexpr KeyCode kF11 = 0x8500;
constexpr KeyCode kF12 = 0x8600;

// Alt with a letter 'A'..'Z' (upper case): the letter's scan code, character 0.
constexpr std::uint8_t LetterScanCode(char letter) {
  constexpr std::uint8_t scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  return scan[letter - 'A'];
}
constexpr KeyCode Alt(char letter) { return static_cast<KeyCode>(LetterScanCode(letter) << 8); }
// Ctrl with a letter: the letter's scan code and the control character 01h-1Ah.
constexpr KeyCode Ctrl(char letter) {
  return static_cast<KeyCode>((LetterScanCode(letter) << 8) | (letter - 'A' + 1));
}

constexpr std::uint8_t ScanCode(KeyCode code) { return static_cast<std::uint8_t>(code >> 8); }
constexpr std::uint8_t CharCode(KeyCode code) { return static_cast<std::uint8_t>(code & 0xFF); }

}  // namespace platform::keys
