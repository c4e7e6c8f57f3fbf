/*
 * Turns a key press into a BIOS key code, with the scan code in the high byte and the character in
 * the low one. Named keys take their row from CodesOf, and Pick chooses the column by modifier.
 * Characters with Alt or Ctrl first pass through UsKeyOf, then through AltCharacter or
 * CtrlCharacter; the rest go straight to CharacterKey. Both routes test Alt before Ctrl, so Ctrl
 * and Alt together count as Alt.
 */
#include "platform/bios_key_code.h"

#include <string_view>

#include "platform/input_event.h"

namespace platform {
namespace {

using keys::KeyCode;

// Code(0x1A, 0x1B) is 1A1Bh; without ch the low byte is 0, which marks a key that has no
// character.
constexpr KeyCode Code(unsigned scan, unsigned ch = 0) {
  return static_cast<KeyCode>((scan << 8) | ch);
}

// The codes of one key with Alt, Ctrl, Shift and alone; the BIOS tests the
// modifiers in this order.
struct ModifiedCodes {
  KeyCode alt, ctrl, shift, plain;
};

KeyCode Pick(const ModifiedCodes& codes, std::uint8_t modifiers) {
  if (modifiers & kAltShift) return codes.alt;
  if (modifiers & kCtrlShift) return codes.ctrl;
  if (modifiers & kAnyShift) return codes.shift;
  return codes.plain;
}

ModifiedCodes CodesOf(Key key) {
  switch (key) {
    case Key::Esc: return {Code(0x01), keys::kEsc, keys::kEsc, keys::kEsc};
    case Key::Enter: return {Code(0x1C), keys::kCtrlEnter, keys::kEnter, keys::kEnter};
    case Key::Tab: return {Code(0xA5), Code(0x94), keys::kShiftTab, keys::kTab};
    case Key::Backspace:
      return {keys::kAltBackspace, keys::kCtrlBackspace, keys::kBackspace, keys::kBackspace};
    case Key::Up: return {Code(0x98), keys::kCtrlUp, keys::kUp, keys::kUp};
    case Key::Down: return {Code(0xA0), keys::kCtrlDown, keys::kDown, keys::kDown};
    case Key::Left: return {Code(0x9B), keys::kCtrlLeft, keys::kLeft, keys::kLeft};
    case Key::Right: return {Code(0x9D), keys::kCtrlRight, keys::kRight, keys::kRight};
    case Key::Home: return {Code(0x97), keys::kCtrlHome, keys::kHome, keys::kHome};
    case Key::End: return {Code(0x9F), keys::kCtrlEnd, keys::kEnd, keys::kEnd};
    case Key::PgUp: return {Code(0x99), keys::kCtrlPgUp, keys::kPgUp, keys::kPgUp};
    case Key::PgDn: return {Code(0xA1), keys::kCtrlPgDn, keys::kPgDn, keys::kPgDn};
    case Key::Ins: return {Code(0xA2), keys::kCtrlIns, keys::kShiftIns, keys::kIns};
    case Key::Del: return {Code(0xA3), keys::kCtrlDel, keys::kShiftDel, keys::kDel};
    case Key::Center: return {keys::kNoKey, Code(0x8F), Code(0x4C), Code(0x4C)};
    case Key::F11: return {Code(0x8B), Code(0x89), Code(0x87), keys::kF11};
    case Key::F12: return {Code(0x8C), Code(0x8A), Code(0x88), keys::kF12};
    default: break;
  }
  // Each key without a case above is taken for a function key, so a new key of another kind needs
  // its own case. F11 and F12 never get here.
  const int n = FunctionNumber(key);
  return {keys::AltF(n), keys::CtrlF(n), keys::ShiftF(n), keys::F(n)};
}

// A Cyrillic letter as the US key it lies on in the Russian layout, so that
// Alt and Ctrl combinations work whichever layout is active, as on the PC.
std::uint8_t UsKeyOf(std::uint8_t ch) {
  // Lower-case Cyrillic letters in code page 866 order: а-п (A0h-AFh),
  // р-я (E0h-EFh), then ё (F1h).
  constexpr std::string_view firstHalf = "f,dult;pbqrkvyj";     // а-о
  constexpr std::string_view secondHalf = "ghcnea[wxio]sm'.z";  // п-я
  // Upper case is folded to lower first: 80h-8Fh move up by 20h, 90h-9Fh by 50h. Ф (94h) becomes
  // E4h, which is index 5 of secondHalf, the letter a.
  if (ch >= 0x80 && ch <= 0x9F) ch = static_cast<std::uint8_t>(ch + (ch < 0x90 ? 0x20 : 0x50));
  if (ch == 0xF0 || ch == 0xF1) return '`';
  if (ch >= 0xA0 && ch <= 0xAE) return static_cast<std::uint8_t>(firstHalf[ch - 0xA0]);
  if (ch == 0xAF) return static_cast<std::uint8_t>(secondHalf[0]);
  // The + 1 skips п, which opens secondHalf but has its code at AFh, apart from the others; р
  // (E0h) is thus index 1, the letter h.
  if (ch >= 0xE0 && ch <= 0xEF) return static_cast<std::uint8_t>(secondHalf[ch - 0xE0 + 1]);
  return ch;
}

char UpperLetter(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') return static_cast<char>(ch);
  // Zero means "not a letter" and makes the test in AltCharacter and CtrlCharacter fail.
  return 0;
}

KeyCode AltCharacter(std::uint8_t ch) {
  if (const char letter = UpperLetter(ch)) return keys::Alt(letter);
  // '1' gives 7800h and '9' gives 8000h; '0' continues the row at 81h, as it lies after 9 on the
  // keyboard.
  if (ch >= '1' && ch <= '9') return Code(0x78 + (ch - '1'));
  switch (ch) {
    case '0': return Code(0x81);
    case '-': return Code(0x82);
    case '=': return Code(0x83);
    case ' ': return keys::kSpace;
    default: break;
  }
  // Other printable ASCII characters keep the scan code of their plain key and lose the character
  // byte; without a scan code the result is kNoKey.
  const std::uint8_t scan = keys::ScanCode(keys::CharacterKey(ch));
  return ch >= 0x20 && ch < 0x7F && scan != 0 ? Code(scan) : keys::kNoKey;
}

KeyCode CtrlCharacter(std::uint8_t ch) {
  if (const char letter = UpperLetter(ch)) return keys::Ctrl(letter);
  switch (ch) {
    // Characters that share a key share a code, so Ctrl works with or without Shift. Here the low
    // byte is 0, the NUL of Ctrl-@.
    case '@':
    case '2': return Code(0x03);
    // The low byte is the ASCII control character, the low five bits of the symbol: '[' is 5Bh and
    // gives 1Bh.
    case '[': return Code(0x1A, 0x1B);
    case '\\': return Code(0x2B, 0x1C);
    case ']': return Code(0x1B, 0x1D);
    case '^':
    case '6': return Code(0x07, 0x1E);
    case '_':
    case '-': return Code(0x0C, 0x1F);
    case ' ': return keys::kSpace;
    default: return keys::kNoKey;
  }
}

}  // namespace

keys::KeyCode BiosKeyCode(const KeyPress& press) {
  if (press.key != Key::Character) return Pick(CodesOf(press.key), press.modifiers);
  if (press.modifiers & kAltShift) return AltCharacter(UsKeyOf(press.ch));
  if (press.modifiers & kCtrlShift) return CtrlCharacter(UsKeyOf(press.ch));
  // Shift needs no test here, and the character is not mapped to a US key, so Cyrillic letters
  // reach CharacterKey as typed.
  return keys::CharacterKey(press.ch);
}

}  // namespace platform
