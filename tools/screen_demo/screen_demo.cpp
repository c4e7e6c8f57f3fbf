// screen_demo: shows boxes, Cyrillic text and the 16 x 8 colours, and each
// key's BIOS code, the shift state and mouse events as they arrive.
// F2 beeps; F10, or Esc twice in a row, quits.
#include <cstdio>
#include <deque>
#include <exception>
#include <string>

#include "frontend/shared_by_windows/error_beep.h"
#include "mcs51/hex_text.h"
#include "platform/cp866.h"
#include "platform/key_codes.h"
#include "platform/screen_buffer.h"
#include "platform/terminal.h"

using namespace frontend;

namespace {

using platform::Cell;
using platform::InputEvent;
using platform::ScreenBuffer;

constexpr std::uint8_t kPlain = 0x07;
constexpr std::uint8_t kTitle = 0x70;
constexpr std::uint8_t kFrame = 0x1F;
constexpr std::uint8_t kText = 0x1E;
constexpr std::size_t kLogLines = 9;

void DrawBox(ScreenBuffer& screen, int left, int top, int right, int bottom, bool doubleLine,
             std::uint8_t attr) {
  const std::string lines = doubleLine ? "\xC9\xBB\xC8\xBC\xCD\xBA" : "\xDA\xBF\xC0\xD9\xC4\xB3";
  auto put = [&](int x, int y, char ch) {
    screen.Put(x, y, Cell{static_cast<std::uint8_t>(ch), attr});
  };
  for (int x = left + 1; x < right; ++x) put(x, top, lines[4]), put(x, bottom, lines[4]);
  for (int y = top + 1; y < bottom; ++y) {
    put(left, y, lines[5]);
    put(right, y, lines[5]);
    for (int x = left + 1; x < right; ++x) put(x, y, ' ');
  }
  put(left, top, lines[0]);
  put(right, top, lines[1]);
  put(left, bottom, lines[2]);
  put(right, bottom, lines[3]);
}

std::string ShiftText(std::uint8_t state) {
  std::string text = mcs51::HexByteText(state);
  if (state & platform::kLeftShift) text += " LShift";
  if (state & platform::kRightShift) text += " RShift";
  if (state & platform::kCtrlShift) text += " Ctrl";
  if (state & platform::kAltShift) text += " Alt";
  return text;
}

std::string Describe(const InputEvent& event) {
  switch (event.kind) {
    case platform::EventKind::Key:
      return "key " + mcs51::HexWordText(event.keyCode) + " shift " + ShiftText(event.shiftState);
    case platform::EventKind::Resize: return "resize";
    case platform::EventKind::Mouse: break;
  }
  static const char* const actions[] = {"Down", "Up", "Move", "WheelUp", "WheelDown"};
  const platform::MouseEvent& mouse = event.mouse;
  return std::string("mouse ") + actions[static_cast<int>(mouse.action)] + " " +
         std::to_string(mouse.x) + "," + std::to_string(mouse.y) + " buttons " +
         mcs51::HexByteText(mouse.buttons) + (mouse.doubleClick ? " double" : "") + " shift " +
         ShiftText(event.shiftState);
}

class Demo {
 public:
  explicit Demo(platform::Terminal& terminal)
      : terminal_(terminal),
        console_(terminal.Console()),
        screen_(console_.display.Width(), console_.display.Height()) {}

  void Run() {
    bool lastWasEsc = false;
    for (;;) {
      Draw();
      console_.display.Present(screen_);
      const std::optional<InputEvent> event = console_.input.Read(50);
      if (!event) continue;
      Log(*event);
      if (event->kind == platform::EventKind::Resize)
        screen_.Resize(console_.display.Width(), console_.display.Height());
      if (event->kind != platform::EventKind::Key) continue;
      if (event->keyCode == platform::keys::F(10)) return;
      if (event->keyCode == platform::keys::kEsc && lastWasEsc) return;
      if (event->keyCode == platform::keys::F(2)) Beep();
      lastWasEsc = event->keyCode == platform::keys::kEsc;
    }
  }

 private:
  void Log(const InputEvent& event) {
    std::string line = Describe(event);
    if (event.kind == platform::EventKind::Resize)
      line += " " + std::to_string(console_.display.Width()) + "x" +
              std::to_string(console_.display.Height());
    if (event.kind == platform::EventKind::Key) lastKey_ = line;
    // Motion floods the log; it keeps only the latest.
    const bool motion = event.kind == platform::EventKind::Mouse &&
                        event.mouse.action == platform::MouseAction::Move;
    if (motion) {
      lastMotion_ = line;
      return;
    }
    log_.push_back(line);
    if (log_.size() > kLogLines) log_.pop_front();
  }

  void Draw() {
    screen_.Fill(Cell{' ', kPlain});
    Text(0, 0, std::string(static_cast<std::size_t>(screen_.Width()), ' '), kTitle);
    Text(1, 0, "screen_demo: keys, mouse and colours.  F2 beeps, F10 or Esc Esc quits", kTitle);
    DrawColours();
    DrawGlyphs();
    const int y = 12;
    const bool latchArmed = terminal_.Input().Decoder().Latch().Armed();
    Text(1, y,
         "Shift state: " + ShiftText(console_.input.ShiftState()) + "   (from " +
             terminal_.ShiftSource() + ")" + (latchArmed ? "   Ctrl-K: S, C or A?" : ""),
         kPlain);
    Text(1, y + 1, "Last key:    " + lastKey_, 0x0F);
    Text(1, y + 2, "Last motion: " + lastMotion_, kPlain);
    for (std::size_t i = 0; i < log_.size(); ++i)
      Text(1, y + 3 + static_cast<int>(i), log_[i], 0x0A);
    Text(1, screen_.Height() - 1,
         "Ctrl-K then S, C or A latches Shift, Ctrl or Alt for the next key.  " +
             std::string(terminal_.Display().Description()),
         0x03);
  }

  void DrawColours() {
    DrawBox(screen_, 0, 1, 50, 11, true, kFrame);
    Text(2, 1, " Attributes: background rows, foreground columns ", kFrame);
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        const auto attr = static_cast<std::uint8_t>(bg << 4 | fg);
        Text(1 + fg * 3, 2 + bg,
             " " + std::string(1, mcs51::HexDigitChar(static_cast<unsigned>(fg))) + " ", attr);
      }
    Text(2, 10, "Blink:", kText);
    Text(9, 10, " blinking ", 0x8E);
    Text(20, 10, " blinking ", 0xCF);
  }

  void DrawGlyphs() {
    DrawBox(screen_, 52, 1, 79, 11, false, kFrame);
    Text(54, 1, Utf8ToCp866(" Кириллица, рамки "), kFrame);
    Text(54, 2, Utf8ToCp866("Отладчик программу"), kText);
    Text(54, 3, Utf8ToCp866("загрузил. Успехов!"), kText);
    Text(54, 4, Utf8ToCp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ").substr(0, 25), kText);
    Text(54, 5, Utf8ToCp866("абвгдежзийклмнопрстуфхцчшщъыьэюяЁё").substr(0, 25), kText);
    Text(54, 6, "\x0F\x10\x11\x18\x19\x1A\x1B \xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF \xFB\xFC\xFE\xF8",
         kText);
    DrawBox(screen_, 55, 7, 65, 10, true, 0x4F);
    DrawBox(screen_, 67, 7, 77, 10, false, 0x2F);
  }

  void Text(int x, int y, const std::string& cp866, std::uint8_t attr) {
    screen_.WriteText(x, y, cp866, attr);
  }

  static std::string Utf8ToCp866(std::string_view text) { return platform::Utf8ToCp866(text); }

  platform::Terminal& terminal_;
  platform::Console console_;
  ScreenBuffer screen_;
  std::deque<std::string> log_;
  std::string lastKey_;
  std::string lastMotion_;
};

}  // namespace

int main() {
  try {
    platform::Terminal terminal;
    Demo(terminal).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screen_demo: %s\n", error.what());
    return 1;
  }
  return 0;
}
