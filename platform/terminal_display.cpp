#include "platform/terminal_display.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/cp866.h"
#include "platform/cursor_style.h"

namespace platform {
namespace {

constexpr int kLeastWidth = 80;
constexpr int kLeastHeight = 25;

// PC colour numbers (blue 1, green 2, cyan 3, red 4, ...) as curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool HasCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Box drawing and blocks by the alternate character set, the rest of the
// graphics as the nearest ASCII.
unsigned AsciiGlyph(std::uint8_t byte) {
  const char32_t ch = Cp866ToUnicode(byte);
  if (ch >= 0x20 && ch < 0x7F) return static_cast<unsigned>(ch);
  switch (ch) {
    case 0x2500:
    case 0x2550: return ACS_HLINE;
    case 0x2502:
    case 0x2551: return ACS_VLINE;
    case 0x250C:
    case 0x2554:
    case 0x2552:
    case 0x2553: return ACS_ULCORNER;
    case 0x2510:
    case 0x2557:
    case 0x2555:
    case 0x2556: return ACS_URCORNER;
    case 0x2514:
    case 0x255A:
    case 0x2558:
    case 0x2559: return ACS_LLCORNER;
    case 0x2518:
    case 0x255D:
    case 0x255B:
    case 0x255C: return ACS_LRCORNER;
    case 0x251C:
    case 0x2560:
    case 0x255E:
    case 0x255F: return ACS_LTEE;
    case 0x2524:
    case 0x2563:
    case 0x2561:
    case 0x2562: return ACS_RTEE;
    case 0x252C:
    case 0x2566:
    case 0x2564:
    case 0x2565: return ACS_TTEE;
    case 0x2534:
    case 0x2569:
    case 0x2567:
    case 0x2568: return ACS_BTEE;
    case 0x253C:
    case 0x256C:
    case 0x256A:
    case 0x256B: return ACS_PLUS;
    case 0x2591:
    case 0x2592:
    case 0x2593: return ACS_CKBOARD;
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x258C:
    case 0x2590:
    case 0x25A0: return ACS_BLOCK;
    case 0x2191:
    case 0x25B2: return ACS_UARROW;
    case 0x2193:
    case 0x25BC: return ACS_DARROW;
    case 0x2192:
    case 0x25BA: return ACS_RARROW;
    case 0x2190:
    case 0x25C4: return ACS_LARROW;
    case 0x00B0: return ACS_DEGREE;
    case 0x2219:
    case 0x00B7:
    case 0x2022: return ACS_BULLET;
    case 0x0000:
    case 0x00A0: return ' ';
    default: return '?';
  }
}

}  // namespace

TerminalDisplay::TerminalDisplay()
    : mode_(ColourMode::Monochrome),
      unicode_(LocaleIsUtf8()),
      blinkAvailable_(HasCapability("blink")),
      shown_(0, 0) {
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 129)
      mode_ = ColourMode::Sixteen;
    else if (COLOR_PAIRS >= 64)
      mode_ = ColourMode::Eight;
  }
  brightBackgrounds_ = mode_ == ColourMode::Sixteen && COLOR_PAIRS >= 257;
  for (std::size_t byte = 0; byte < asciiGlyphs_.size(); ++byte)
    asciiGlyphs_[byte] = AsciiGlyph(static_cast<std::uint8_t>(byte));
  ChooseLooks();
}

void TerminalDisplay::ChooseLooks() {
  if (mode_ == ColourMode::Sixteen) {
    const int backgrounds = brightBackgrounds_ ? 16 : 8;
    for (int bg = 0; bg < backgrounds; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + bg * 16 + fg),
                  static_cast<short>(kCursesColour[fg & 7] + (fg & 8)),
                  static_cast<short>(kCursesColour[bg & 7] + (bg & 8)));
  } else if (mode_ == ColourMode::Eight) {
    // Pair 0 is fixed as white on black, the PC's 07h.
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (bg * 8 + (fg ^ 7) != 0)
          init_pair(static_cast<short>(bg * 8 + (fg ^ 7)), kCursesColour[fg], kCursesColour[bg]);
  }
  for (std::size_t attribute = 0; attribute < looks_.size(); ++attribute)
    looks_[attribute] = LookOf(static_cast<std::uint8_t>(attribute));
}

TerminalDisplay::Look TerminalDisplay::LookOf(std::uint8_t attribute) const {
  const int fg = attribute & 0x0F;
  int bg = (attribute >> 4) & 0x07;
  const bool blink = attribute & 0x80;
  unsigned attributes = 0;
  // Blinking where the terminal blinks, else the bright background the PC
  // shows with blinking switched off.
  if (blink && blinkAvailable_)
    attributes |= A_BLINK;
  else if (blink && brightBackgrounds_)
    bg += 8;
  switch (mode_) {
    case ColourMode::Sixteen: return {attributes, static_cast<short>(1 + bg * 16 + fg)};
    case ColourMode::Eight:
      if (fg & 8) attributes |= A_BOLD;
      return {attributes, static_cast<short>(bg * 8 + ((fg & 7) ^ 7))};
    case ColourMode::Monochrome: break;
  }
  // As the PC's monochrome adapter: a light background is reverse video,
  // foreground 1 is underlined, the intensity bit is bold.
  if (bg >= 7 || (bg != 0 && fg == 0))
    attributes |= A_REVERSE;
  else if ((fg & 7) == 1)
    attributes |= A_UNDERLINE;
  if (fg & 8) attributes |= A_BOLD;
  if ((fg & 7) == 0 && bg == 0) attributes |= A_INVIS;
  return {attributes, 0};
}

int TerminalDisplay::Width() const { return std::max(COLS, kLeastWidth); }
int TerminalDisplay::Height() const { return std::max(LINES, kLeastHeight); }

void TerminalDisplay::DrawCell(int x, int y, Cell cell) {
  const Look& look = looks_[cell.attr];
  if (unicode_) {
    char32_t glyph = Cp866ToUnicode(cell.ch);
    if (glyph == 0) glyph = ' ';
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t styled;
    setcchar(&styled, text, static_cast<attr_t>(look.attributes), look.pair, nullptr);
    mvadd_wch(y, x, &styled);
  } else {
    mvaddch(y, x,
            static_cast<chtype>(asciiGlyphs_[cell.ch]) | look.attributes | COLOR_PAIR(look.pair));
  }
}

void TerminalDisplay::Present(const ScreenBuffer& screen) {
  const int width = std::min(COLS, screen.Width());
  const int height = std::min(LINES, screen.Height());
  if (shown_.Width() != COLS || shown_.Height() != LINES) {
    shown_ = ScreenBuffer(COLS, LINES);
    redrawAll_ = true;
  }
  if (redrawAll_) {
    clearok(stdscr, TRUE);
    shown_.Fill(Cell{' ', 0x07});
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cell cell = screen.At(x, y);
      if (!redrawAll_ && shown_.At(x, y) == cell) continue;
      DrawCell(x, y, cell);
      shown_.Put(x, y, cell);
    }
  }
  redrawAll_ = false;
  ApplyCursor();
}

void TerminalDisplay::SetCursor(int x, int y, CursorShape shape) {
  const bool shapeChanged = shape != cursorShape_;
  cursorX_ = x;
  cursorY_ = y;
  cursorShape_ = shape;
  if (shapeChanged && shape != CursorShape::Hidden) {
    const std::string style = CursorStyleText(shape);
    if (!style.empty()) putp(style.c_str());
  }
  ApplyCursor();
}

void TerminalDisplay::ApplyCursor() {
  const bool visible = cursorShape_ != CursorShape::Hidden && cursorX_ >= 0 && cursorY_ >= 0 &&
                       cursorX_ < COLS && cursorY_ < LINES;
  // Shown by cnorm (curs_set 1) for either shape: some descriptions' very
  // visible cursor (cvvis, curs_set 2) does not show a hidden one again.
  if (visible) {
    move(cursorY_, cursorX_);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

void TerminalDisplay::OnResize(int width, int height) {
  resizeterm(height, width);
  // The terminal may have been reset meanwhile (the program was stopped):
  // bring curses' idea of the cursor in line with the visible cursor a reset
  // leaves, so that the next Present sets the right one.
  curs_set(1);
  redrawAll_ = true;
  // Drawn again at once from what was shown: during a run nobody presents
  // until the run ends, and the terminal may have been cleared meanwhile.
  const ScreenBuffer shown = shown_;
  Present(shown);
}

const char* TerminalDisplay::Description() const {
  switch (mode_) {
    case ColourMode::Sixteen: return unicode_ ? "16 colours, Unicode" : "16 colours, ASCII";
    case ColourMode::Eight: return unicode_ ? "8 colours, Unicode" : "8 colours, ASCII";
    case ColourMode::Monochrome: break;
  }
  return unicode_ ? "monochrome, Unicode" : "monochrome, ASCII";
}

}  // namespace platform
