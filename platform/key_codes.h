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

// The key that types character ch (a code page 866 byte) on a US keyboard:
// its scan code and the character. Enter, Tab, Backspace, Esc and the Ctrl
// letters come from their control characters; characters the US keyboard
// lacks (Cyrillic, graphics) get scan code 0.
constexpr KeyCode CharacterKey(std::uint8_t ch) {
  switch (ch) {
    case 0x0D: return kEnter;
    case 0x09: return kTab;
    case 0x08: return kBackspace;
    case 0x1B: return kEsc;
    case 0x00: return 0x0300;  // Ctrl-@
    default: break;
  }
  if (ch >= 0x01 && ch <= 0x1A) return Ctrl(static_cast<char>('A' + ch - 1));
  if (ch >= 'a' && ch <= 'z')
    return static_cast<KeyCode>((LetterScanCode(static_cast<char>(ch - 'a' + 'A')) << 8) | ch);
  if (ch >= 'A' && ch <= 'Z')
    return static_cast<KeyCode>((LetterScanCode(static_cast<char>(ch)) << 8) | ch);
  // Scan codes of 20h-40h and 5Bh-60h, 7Bh-7Eh (0: not on the keyboard).
  constexpr std::uint8_t punctuation[33] = {
      0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09,
      0x0D, 0x33, 0x0C, 0x34, 0x35, 0x0B, 0x02, 0x03, 0x04, 0x05, 0x06,
      0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03};
  constexpr std::uint8_t brackets[6] = {0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29};
  std::uint8_t scan = 0;
  if (ch >= 0x20 && ch <= 0x40) scan = punctuation[ch - 0x20];
  else if (ch >= 0x5B && ch <= 0x60) scan = brackets[ch - 0x5B];
  else if (ch >= 0x7B && ch <= 0x7E) scan = brackets[ch == 0x7E ? 5 : ch - 0x7B];
  return static_cast<KeyCode>((scan << 8) | ch);
}

constexpr std::uint8_t ScanCode(KeyCode code) { return static_cast<std::uint8_t>(code >> 8); }
constexpr std::uint8_t CharCode(KeyCode code) { return static_cast<std::uint8_t>(code & 0xFF); }

}  // namespace platform::keys
