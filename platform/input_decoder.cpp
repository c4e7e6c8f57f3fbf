#include "platform/input_decoder.h"

#include <algorithm>

#include "platform/bios_key_code.h"
#include "platform/cp866.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr char kEscByte = '\x1b';
constexpr int kPress = 1;
constexpr int kRelease = 3;

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4 (kitty adds Super
// and others above, which the PC has not).
std::uint8_t ModifiersOf(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return static_cast<std::uint8_t>(((bits & 1) ? kLeftShift : 0) | ((bits & 2) ? kAltShift : 0) |
                                   ((bits & 4) ? kCtrlShift : 0));
}

KeyPress Named(Key key, std::uint8_t modifiers) { return KeyPress{key, 0, modifiers}; }

// A control byte as the key that sends it.
KeyPress ControlKey(std::uint8_t byte, std::uint8_t modifiers) {
  switch (byte) {
    case 0x0D: return Named(Key::Enter, modifiers);
    case 0x0A: return Named(Key::Enter, modifiers | kCtrlShift);
    case 0x09: return Named(Key::Tab, modifiers);
    case 0x08:
    case 0x7F: return Named(Key::Backspace, modifiers);
    case 0x1B: return Named(Key::Esc, modifiers);
    case 0x00:
      return KeyPress{Key::Character, '@', static_cast<std::uint8_t>(modifiers | kCtrlShift)};
    default: break;
  }
  const std::uint8_t ch = byte <= 0x1A ? static_cast<std::uint8_t>('a' + byte - 1)
                                       : static_cast<std::uint8_t>("\\]^_"[byte - 0x1C]);
  return KeyPress{Key::Character, ch, static_cast<std::uint8_t>(modifiers | kCtrlShift)};
}

std::optional<Key> CursorKey(char final) {
  switch (final) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'E': return Key::Center;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return std::nullopt;
  }
}

// Keypad keys in application mode (SS3 j..y, X, M).
std::optional<char> KeypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

std::optional<Key> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return Key::Home;
    case 2: return Key::Ins;
    case 3: return Key::Del;
    case 4:
    case 8: return Key::End;
    case 5: return Key::PgUp;
    case 6: return Key::PgDn;
    case 23: return Key::F11;
    case 24: return Key::F12;
    default: break;
  }
  if (number >= 11 && number <= 15) return FunctionKey(number - 10);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11);
  return std::nullopt;
}

// VT220's F13-F20, which the Linux console and rxvt send for Shift-F3..F10.
std::optional<Key> ShiftedTildeKey(int number) {
  switch (number) {
    case 25: return Key::F3;
    case 26: return Key::F4;
    case 28: return Key::F5;
    case 29: return Key::F6;
    case 31: return Key::F7;
    case 32: return Key::F8;
    case 33: return Key::F9;
    case 34: return Key::F10;
    default: return std::nullopt;
  }
}

// kitty's codes of keypad and functional keys (57344 up).
std::optional<KeyPress> KittyFunctionalKey(int code, std::uint8_t modifiers) {
  constexpr int kKeypad0 = 57399;
  if (code >= kKeypad0 && code <= kKeypad0 + 9)
    return KeyPress{Key::Character, static_cast<std::uint8_t>('0' + code - kKeypad0), modifiers};
  constexpr std::string_view keypadSigns = "./*-+";
  if (code >= 57409 && code <= 57413)
    return KeyPress{Key::Character, static_cast<std::uint8_t>(keypadSigns[static_cast<std::size_t>(code - 57409)]),
                    modifiers};
  constexpr Key keypadMoves[] = {Key::Left, Key::Right, Key::Up,  Key::Down, Key::PgUp,  Key::PgDn,
                                 Key::Home, Key::End,   Key::Ins, Key::Del,  Key::Center};
  if (code >= 57417 && code <= 57427) return Named(keypadMoves[code - 57417], modifiers);
  if (code == 57414) return Named(Key::Enter, modifiers);
  if (code == 57415) return KeyPress{Key::Character, '=', modifiers};
  return std::nullopt;
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, std::uint64_t nowMs) {
  nowMs_ = nowMs;
  lastFeedMs_ = nowMs;
  pending_.append(bytes);
  Process(false);
}

void InputDecoder::Expire(std::uint64_t nowMs) {
  nowMs_ = nowMs;
  const std::optional<std::uint64_t> deadline = Deadline();
  if (!deadline || nowMs < *deadline) return;
  Process(true);
}

std::optional<std::uint64_t> InputDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  const bool mayBeEsc = pending_[0] == kEscByte && pending_.size() <= 2;
  return lastFeedMs_ + (mayBeEsc ? escTimeoutMs_ : std::max(escTimeoutMs_, kSequenceTimeoutMs));
}

std::optional<InputEvent> InputDecoder::Pop() {
  if (events_.empty()) return std::nullopt;
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

std::uint8_t InputDecoder::ShiftState() const {
  return held_.State() | LiveModifiers() | latch_.Latched();
}

std::uint8_t InputDecoder::LiveModifiers() const { return shiftQuery_ ? shiftQuery_() : 0; }

void InputDecoder::Process(bool expired) {
  while (!pending_.empty()) {
    if (pending_[0] == kEscByte) {
      if (!ProcessEscape(expired)) break;
      continue;
    }
    std::size_t consumed = 0;
    ProcessByte(pending_, false, consumed, expired);
    if (consumed == 0) break;
    pending_.erase(0, consumed);
  }
  if (expired) pending_.clear();
}

// Returns false when the bytes so far may still become a longer sequence.
bool InputDecoder::ProcessEscape(bool expired) {
  if (pending_.size() == 1) {
    if (!expired && !wholeKeys_) return false;
    Emit(Named(Key::Esc, 0));
    pending_.clear();
    return true;
  }
  const char second = pending_[1];
  if (second == '[' || second == 'O') {
    const ScanResult scan = ScanEscapeSequence(pending_);
    if (scan.status == ScanStatus::Complete && IsX10Mouse(scan.sequence)) {
      // A terminal without SGR reports sends ESC [ M and three raw bytes.
      if (pending_.size() < scan.length + 3 && !expired) return false;
      if (pending_.size() >= scan.length + 3)
        HandleX10Mouse(std::string_view(pending_).substr(scan.length, 3));
      pending_.erase(0, std::min(pending_.size(), scan.length + 3));
    } else if (scan.status == ScanStatus::Complete) {
      HandleSequence(scan.sequence, false);
      pending_.erase(0, scan.length);
    } else if (scan.status == ScanStatus::Incomplete) {
      if (!expired) return false;
      // ESC [ or ESC O with nothing after it was Alt-[ or Alt-O.
      if (pending_.size() == 2) EmitCharacter(static_cast<unsigned char>(second), kAltShift);
      pending_.clear();
    } else {
      pending_.erase(0, scan.length > 0 ? scan.length : 1);
    }
    return true;
  }
  if (second == kEscByte) {
    // ESC ESC [ ...: Alt with a key that sends a sequence (rxvt, old xterm).
    if (pending_.size() == 2 && !expired) return false;
    if (pending_.size() > 2 && (pending_[2] == '[' || pending_[2] == 'O')) {
      const ScanResult scan = ScanEscapeSequence(std::string_view(pending_).substr(1));
      if (scan.status == ScanStatus::Incomplete && !expired) return false;
      if (scan.status == ScanStatus::Complete) {
        HandleSequence(scan.sequence, true);
        pending_.erase(0, scan.length + 1);
        return true;
      }
    }
    Emit(Named(Key::Esc, 0));
    pending_.erase(0, 1);
    return true;
  }
  // ESC before a character: Alt with that key.
  std::size_t consumed = 0;
  ProcessByte(std::string_view(pending_).substr(1), true, consumed, expired);
  if (consumed == 0) return false;
  pending_.erase(0, consumed + 1);
  return true;
}

void InputDecoder::ProcessByte(std::string_view rest, bool alt, std::size_t& consumed,
                               bool expired) {
  const std::uint8_t modifiers = alt ? kAltShift : 0;
  const auto byte = static_cast<std::uint8_t>(rest[0]);
  if (byte < 0x20 || byte == 0x7F) {
    Emit(ControlKey(byte, modifiers));
    consumed = 1;
    return;
  }
  const utf8::DecodeResult result = utf8::DecodeFirst(rest);
  switch (result.status) {
    case utf8::DecodeStatus::Complete:
      EmitCharacter(result.decoded.ch, modifiers);
      consumed = result.decoded.length;
      break;
    case utf8::DecodeStatus::Malformed: consumed = result.decoded.length; break;
    case utf8::DecodeStatus::Incomplete: consumed = expired ? rest.size() : 0; break;
  }
}

void InputDecoder::HandleSequence(const EscapeSequence& sequence, bool alt) {
  const std::uint8_t altBit = alt ? kAltShift : 0;
  switch (sequence.marker) {
    case '<':
      if (sequence.final == 'M' || sequence.final == 'm') HandleMouse(sequence);
      return;
    case '?':  // the kitty query's answer; device attributes
      if (sequence.final == 'u') kittyReported_ = true;
      if (sequence.final == 'c') attributesReported_ = true;
      return;
    case '[': Emit(Named(FunctionKey(sequence.final - 'A' + 1), altBit)); return;
    case 0: break;
    default: return;  // replies we did not ask for
  }
  const bool ss3 = sequence.kind == EscapeSequence::Kind::Ss3;
  const std::uint8_t modifiers = ModifiersOf(sequence.Field(1, 1)) | altBit;
  const int eventType = sequence.Field(1, kPress, 1);
  const int number = sequence.Field(0, 0);
  switch (sequence.final) {
    case 'u':
      if (!ss3) HandleKittyKey(sequence, alt);
      return;
    case '~':
      if (number == 27 && sequence.FieldCount() >= 3) {
        EmitCharacter(static_cast<char32_t>(sequence.Field(2, 0)), modifiers);  // modifyOtherKeys
      } else {
        HandleTildeKey(number, modifiers, eventType, sequence.FieldCount() >= 2);
      }
      return;
    // rxvt's modified forms of the tilde keys: ^ Ctrl, @ Ctrl-Shift, $ Shift.
    case '^': HandleTildeKey(number, kCtrlShift | altBit, kPress, true); return;
    case '@': HandleTildeKey(number, kCtrlShift | kLeftShift | altBit, kPress, true); return;
    case '$': HandleTildeKey(number, kLeftShift | altBit, kPress, true); return;
    case 'Z': Emit(Named(Key::Tab, modifiers | kLeftShift), eventType); return;
    default: HandleCursorKey(sequence.final, modifiers, eventType, ss3); return;
  }
}

void InputDecoder::HandleCursorKey(char final, std::uint8_t modifiers, int eventType, bool ss3) {
  // rxvt: CSI a-d are Shift-arrows, SS3 a-d Ctrl-arrows.
  if (final >= 'a' && final <= 'd') {
    constexpr Key arrows[] = {Key::Up, Key::Down, Key::Right, Key::Left};
    Emit(Named(arrows[final - 'a'], modifiers | (ss3 ? kCtrlShift : kLeftShift)), eventType);
    return;
  }
  if (ss3 && final == 'M') return Emit(Named(Key::Enter, modifiers), eventType);
  if (ss3) {
    if (const std::optional<char> ch = KeypadCharacter(final)) {
      Emit(KeyPress{Key::Character, static_cast<std::uint8_t>(*ch), modifiers}, eventType);
      return;
    }
  }
  if (const std::optional<Key> key = CursorKey(final)) Emit(Named(*key, modifiers), eventType);
}

void InputDecoder::HandleTildeKey(int number, std::uint8_t modifiers, int eventType,
                                  bool hasModifierField) {
  if (const std::optional<Key> shifted = ShiftedTildeKey(number)) {
    Emit(Named(*shifted, modifiers | kLeftShift), eventType);
    return;
  }
  std::optional<Key> key = TildeKey(number);
  if (!key) return;
  // The Linux console sends Shift-F1 and Shift-F2 as F11 and F12; only the
  // shift state read from the console tells them apart.
  const bool consoleShift = shiftQuery_ && !hasModifierField && (LiveModifiers() & kAnyShift);
  if (consoleShift && (*key == Key::F11 || *key == Key::F12))
    key = *key == Key::F11 ? Key::F1 : Key::F2;
  Emit(Named(*key, modifiers), eventType);
}

void InputDecoder::HandleKittyKey(const EscapeSequence& sequence, bool alt) {
  const int code = sequence.Field(0, 0);
  const int shiftedCode = sequence.Field(0, -1, 1);
  const int baseLayoutCode = sequence.Field(0, -1, 2);
  const int eventType = sequence.Field(1, kPress, 1);
  const std::uint8_t modifiers = ModifiersOf(sequence.Field(1, 1)) | (alt ? kAltShift : 0);
  if (held_.OnModifierKey(code, eventType != kRelease)) return;
  switch (code) {
    case 27: return Emit(Named(Key::Esc, modifiers), eventType);
    case 13: return Emit(Named(Key::Enter, modifiers), eventType);
    case 9: return Emit(Named(Key::Tab, modifiers), eventType);
    case 8:
    case 127: return Emit(Named(Key::Backspace, modifiers), eventType);
    default: break;
  }
  if (code >= 57344) {
    if (const std::optional<KeyPress> press = KittyFunctionalKey(code, modifiers))
      Emit(*press, eventType);
    return;
  }
  char32_t ch = static_cast<char32_t>(code);
  const int text = sequence.Field(2, -1);
  if (modifiers & (kAltShift | kCtrlShift)) {
    // Combinations go by the key's place on a US keyboard, as on the PC.
    if (baseLayoutCode > 0 && baseLayoutCode < 0x80) ch = static_cast<char32_t>(baseLayoutCode);
  } else if (text >= 0x20) {
    ch = static_cast<char32_t>(text);
  } else if (modifiers & kAnyShift) {
    if (shiftedCode > 0)
      ch = static_cast<char32_t>(shiftedCode);
    else if (ch >= 'a' && ch <= 'z')
      ch = ch - 'a' + 'A';
  }
  if (eventType == kRelease) {
    held_.Reconcile(modifiers);
    return;
  }
  EmitCharacter(ch, modifiers);
}

void InputDecoder::HandleMouse(const EscapeSequence& sequence) {
  SgrMouseReport report;
  report.code = sequence.Field(0, 0);
  report.column = sequence.Field(1, 1);
  report.row = sequence.Field(2, 1);
  report.release = sequence.final == 'm';
  const std::optional<MouseEvent> mouse = mouse_.Decode(report, nowMs_);
  if (!mouse) return;
  InputEvent event;
  event.kind = EventKind::Mouse;
  event.mouse = *mouse;
  event.shiftState = mouse_.Modifiers() | ShiftState();
  events_.push_back(event);
}

bool InputDecoder::IsX10Mouse(const EscapeSequence& sequence) {
  return sequence.kind == EscapeSequence::Kind::Csi && sequence.final == 'M' &&
         sequence.marker == 0 && sequence.FieldCount() == 0;
}

void InputDecoder::HandleX10Mouse(std::string_view bytes) {
  const int code = static_cast<unsigned char>(bytes[0]) - 32;
  EscapeSequence sgr;
  sgr.marker = '<';
  // Its release names no button: report it as the release of all.
  sgr.final = (code & 3) == 3 && !(code & 64) ? 'm' : 'M';
  sgr.fields = {{code},
                {static_cast<unsigned char>(bytes[1]) - 32},
                {static_cast<unsigned char>(bytes[2]) - 32}};
  HandleMouse(sgr);
}

void InputDecoder::EmitCharacter(char32_t ch, std::uint8_t modifiers) {
  if (ch < 0x20 || ch == 0x7F) return Emit(ControlKey(static_cast<std::uint8_t>(ch), modifiers));
  const std::optional<std::uint8_t> byte = UnicodeToCp866(ch);
  if (byte) Emit(KeyPress{Key::Character, *byte, modifiers});
}

void InputDecoder::Emit(KeyPress press, int eventType) {
  if (kittyReported_) held_.Reconcile(press.modifiers);
  if (eventType == kRelease) return;
  press.modifiers |= LiveModifiers();
  const std::optional<KeyPress> latched = latch_.Filter(press);
  if (!latched) return;
  const keys::KeyCode code = BiosKeyCode(*latched);
  if (code == keys::kNoKey) return;
  InputEvent event;
  event.kind = EventKind::Key;
  event.keyCode = code;
  // Which Shift key was held is known only from kitty's reports.
  const std::uint8_t heldShift = held_.State() & kAnyShift;
  event.shiftState = latched->modifiers;
  if (heldShift && (event.shiftState & kAnyShift))
    event.shiftState = static_cast<std::uint8_t>((event.shiftState & ~kAnyShift) | heldShift);
  events_.push_back(event);
}

}  // namespace platform
