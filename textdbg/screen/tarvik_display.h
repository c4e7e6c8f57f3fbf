#pragma once
// tarvik51's 80 x 25 screen: the message line, the status line, the text
// window of rows 3-24 (window rows 1-22: listing rows, the separator and
// the watch rows) and the key bar. Rows and columns count from 1.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/screen_buffer.h"
#include "textdbg/screen/colour_table.h"
#include "textdbg/screen/help_screens.h"
#include "textdbg/screen/key_bars.h"
#include "textdbg/tarvik_screen.h"
#include "textdbg/tarvik_session.h"

namespace textdbg {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
// Screen row of window row 1.
inline constexpr int kWindowTop = 3;

// Characters of code page 866 the screen draws with.
namespace glyph {
inline constexpr char kLeftTriangle = '\x11';
inline constexpr char kLightShade = '\xB0';
inline constexpr char kDoubleVertical = '\xBA';
inline constexpr char kSingleHorizontal = '\xC4';
inline constexpr char kDoubleHorizontal = '\xCD';
inline constexpr char kLowerHalfBlock = '\xDC';
}  // namespace glyph

class TarvikDisplay final : public TarvikScreen {
 public:
  // A display without colours gets the monochrome column.
  explicit TarvikDisplay(platform::Display& display);

  void Attach(TarvikSession& session) override;
  void ShowMessage(std::string_view text) override;
  void ShowProgress(int windowRow, std::string_view text) override;
  void DrawStatusLine() override;
  void RewriteStartLine() override;
  void Restore() override;

  std::uint8_t operator[](Colour slot) const { return colours_[slot]; }

  // Text from (row, column) of the screen, clipped at the edges.
  void Write(int row, int column, std::string_view text, std::uint8_t attr);
  void WriteWindow(int windowRow, int column, std::string_view text, std::uint8_t attr) {
    Write(windowRow + kWindowTop - 1, column, text, attr);
  }
  // Gives count cells from (row, column) the attribute; their text stays.
  void Paint(int row, int column, int count, std::uint8_t attr);
  void PaintWindow(int windowRow, int column, int count, std::uint8_t attr) {
    Paint(windowRow + kWindowTop - 1, column, count, attr);
  }
  std::string Text(int row, int column, int count) const;

  void DrawKeyBar(KeyBar bar);
  // A double-line frame with the title centred in its top border.
  void DrawFrame(int left, int top, int right, int bottom, std::string_view title,
                 std::uint8_t attr);
  // A framed box of inner width w centred on the screen, its text at
  // window row r (the Shift and Ctrl menus, the number editor).
  void DrawBox(int width, int windowRow, std::string_view title, std::string_view text);

  // The listing from line top in the listing rows, with the separator
  // below the last line shown.
  void DrawListing(int top);
  void DrawListing() { DrawListing(view().TopLine); }
  // Listing line i as shown: control characters as blanks.
  std::string ListingText(int line) const;
  bool OnScreen(int line) const;
  int WindowRowOf(int line) const { return line - view().TopLine + 1; }
  // Line i in plain listing colour, when it is on screen.
  void RewriteLine(int line);
  // The current statement's lines without their highlight.
  void RepaintStatement();
  // Scrolls so that the current statement is on screen.
  void ScrollToCurrent();
  // After the text of the statement's first line: the fill, two triangles
  // and the label at columns 69-80 in the colour given.
  void MarkLine(const TStatement& statement, char fill, std::string_view label, std::uint8_t attr);
  void ShowHelpScreen(HelpScreen screen);

  void Present();
  void ShowCursor(int row, int column);
  void HideCursor();

 private:
  DebuggerView& view() const { return session_->view; }

  platform::Display& display_;
  ColourTable colours_;
  platform::ScreenBuffer buffer_;
  TarvikSession* session_ = nullptr;
};

}  // namespace textdbg
