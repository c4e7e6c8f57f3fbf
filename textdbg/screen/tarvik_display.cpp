/*
 * Draws the screen into a buffer of cells, which reaches the platform display when Present sends
 * it; cursor changes go to the display at once. Write and Paint turn rows and columns counted from
 * 1 into the buffer's indexes from 0, and the other drawing methods build on them. Attach must
 * come before the methods that use the view or the tables, because session_ is null until then.
 * What is highlighted is not recorded here: rewriting a line in plain colour is how a highlight is
 * removed.
 */
#include "textdbg/screen/tarvik_display.h"

#include <algorithm>

#include "mcs51/hex_text.h"

namespace textdbg {
namespace {

// DrawStatusLine overwrites fields of this text by column, so moving a word here means changing
// its columns too: listing name at 3, PC at 26, statement address at 42, display type at 50, run
// state at 56 and cycles at 73.
constexpr std::string_view kStatusTemplate =
    " \"xxxxxxxx.lst  Start at 0000H,  Stop at 0000H,  HEX   Executing    Clk=xxxxxxxx";
constexpr std::string_view kDisplayTypeNames[] = {"HEX", "DEC", "BIN", "ASC"};
constexpr int kLabelColumn = 69;
constexpr int kLabelLength = 12;
constexpr int kRunStateColumn = 56;
constexpr int kRunStateLength = 10;

// Returns exactly length characters, cut or filled, so a short text also wipes what stood in the
// rest of its field.
std::string Padded(std::string_view text, std::size_t length, char fill = ' ') {
  std::string padded(text.substr(0, length));
  padded.resize(length, fill);
  return padded;
}

std::string FileNameOnly(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CycleText(std::uint32_t cycles) {
  const std::string digits = std::to_string(cycles);
  if (digits.size() >= 8) return digits.substr(0, 8);
  return std::string(8 - digits.size(), ' ') + digits;
}

}  // namespace

TarvikDisplay::TarvikDisplay(platform::Display& display)
    : display_(display), colours_(!display.HasColours()), buffer_(kScreenColumns, kScreenRows) {}

// Keeps a pointer to the session, which must outlive its use here. Row 1 is left alone, so a
// message written earlier stays.
void TarvikDisplay::Attach(TarvikSession& session) {
  session_ = &session;
  for (int row = kWindowTop; row < kWindowTop + kTextWindowRows; ++row)
    Write(row, 1, std::string(kScreenColumns, ' '), colours_[Colour::Listing]);
  Write(2, 1, std::string(kScreenColumns, ' '), colours_[Colour::Status]);
  Write(kScreenRows, 1, std::string(kScreenColumns, ' '), colours_[Colour::KeyText]);
  DrawKeyBar(KeyBar::Default);
  display_.SetCursor(0, 0, platform::CursorShape::Hidden);
}

void TarvikDisplay::ShowMessage(std::string_view text) {
  Write(1, 1, Padded(text, kScreenColumns), colours_[Colour::Message]);
}

void TarvikDisplay::ShowProgress(int windowRow, std::string_view text) {
  // A text of 20 characters starts at column 31 and ends at 50.
  const int column = (kScreenColumns - static_cast<int>(text.size())) / 2 + 1;
  WriteWindow(windowRow, column, text, colours_[Colour::Progress]);
  Present();
}

void TarvikDisplay::DrawStatusLine() {
  if (session_ == nullptr) return;
  std::string line(kStatusTemplate);
  const auto put = [&line](int column, std::string_view field) {
    // Replaces as many characters as it inserts, so the columns of later fields do not move.
    line.replace(static_cast<std::size_t>(column - 1), field.size(), field);
  };
  TarvikSimulator& simulator = session_->simulator;
  put(3, Padded(FileNameOnly(session_->fileNames.listing), 12));
  put(26, mcs51::HexWordText(simulator.PC()));
  // No statement may be current yet; the address then reads 0000.
  put(42, Padded(session_->currentStatement ? session_->currentStatement->Address : "0000", 4));
  // The mask keeps the index within the four names.
  put(50, kDisplayTypeNames[view().DisplayType & 3]);
  put(kRunStateColumn, simulator.Halted ? "  in Halt." : "Executing.");
  put(73, CycleText(simulator.CycleCounter()));
  Write(2, 1, line, colours_[Colour::Status]);
  if (!simulator.Halted) {
    // Blinking is added to the box attribute: 0x4F becomes 0xCF on a colour screen, 0x70 becomes
    // 0xF0 on a monochrome one.
    Paint(2, kRunStateColumn, kRunStateLength, colours_[Colour::Box] | kBlink);
    // A run blocks the loop until it ends: show that it started.
    Present();
  }
}

void TarvikDisplay::RewriteStartLine() {
  if (session_ != nullptr && session_->points.start != nullptr)
    RewriteLine(session_->points.start->FirstLine);
}

void TarvikDisplay::Restore() { display_.SetCursor(0, 0, platform::CursorShape::Underline); }

void TarvikDisplay::Write(int row, int column, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    buffer_.Put(column - 1 + static_cast<int>(i), row - 1,
                platform::Cell{static_cast<std::uint8_t>(text[i]), attr});
}

void TarvikDisplay::Paint(int row, int column, int count, std::uint8_t attr) {
  for (int x = column - 1; x < column - 1 + count; ++x) {
    platform::Cell cell = buffer_.At(x, row - 1);
    cell.attr = attr;
    buffer_.Put(x, row - 1, cell);
  }
}

std::string TarvikDisplay::Text(int row, int column, int count) const {
  std::string text;
  for (int x = column - 1; x < column - 1 + count; ++x)
    text += static_cast<char>(buffer_.At(x, row - 1).ch);
  return text;
}

void TarvikDisplay::DrawKeyBar(KeyBar bar) {
  const KeyBarSlots& slots = KeyBarOf(bar);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int column = static_cast<int>(i) * 8 + 1;
    Write(kScreenRows, column, Padded(slots[i].name, 2), colours_[Colour::KeyName]);
    Write(kScreenRows, column + 2, Padded(slots[i].text, 6), colours_[Colour::KeyText]);
  }
}

// Needs right greater than left. Only the border is written, so the cells inside keep their
// contents until the caller fills them.
void TarvikDisplay::DrawFrame(int left, int top, int right, int bottom, std::string_view title,
                              std::uint8_t attr) {
  const int inner = right - left - 1;
  std::string border(static_cast<std::size_t>(inner), glyph::kDoubleHorizontal);
  if (!title.empty()) {
    const std::string titled = " " + std::string(title) + " ";
    // The title gets a blank on each side and is cut if wider than the border. With 20 inner
    // cells, a seven-letter title takes 9 and starts after 5, leaving 6 on its right.
    const std::size_t at = titled.size() < border.size() ? (border.size() - titled.size()) / 2 : 0;
    border.replace(at, std::min(titled.size(), border.size()), titled.substr(0, border.size()));
  }
  Write(top, left, "\xC9" + border + "\xBB", attr);
  for (int row = top + 1; row < bottom; ++row) {
    Write(row, left, std::string(1, glyph::kDoubleVertical), attr);
    Write(row, right, std::string(1, glyph::kDoubleVertical), attr);
  }
  Write(bottom, left,
        "\xC8" + std::string(static_cast<std::size_t>(inner), glyph::kDoubleHorizontal) + "\xBC",
        attr);
}

void TarvikDisplay::DrawBox(int width, int windowRow, std::string_view title,
                            std::string_view text) {
  const int column = (kScreenColumns - width) / 2;
  // DrawFrame takes screen rows, WriteWindow window rows. For window row 10 the frame runs from
  // screen row 11 to 13 and the text is on 12; for width 40 the frame stands at columns 19 and 60
  // around text at 20 to 59.
  DrawFrame(column - 1, windowRow + 1, column + width, windowRow + 3, title, colours_[Colour::Box]);
  WriteWindow(windowRow, column, Padded(text, static_cast<std::size_t>(width)),
              colours_[Colour::Box]);
}

std::string TarvikDisplay::ListingText(int line) const {
  std::string text = session_->tables.Line(line);
  // Compared as unsigned, since code page characters from 0x80 up are negative in a signed char
  // and would be blanked too.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  return text;
}

// Does not store top in the view. OnScreen and WindowRowOf count from TopLine, so a caller that
// scrolls must set TopLine as well, as ScrollToCurrent does.
void TarvikDisplay::DrawListing(int top) {
  const DebuggerView& shown = view();
  const int lineCount = session_->tables.LineCount;
  const std::uint8_t listing = colours_[Colour::Listing];
  for (int row = 1; row <= shown.ListingRows; ++row)
    WriteWindow(row, 1, std::string(kScreenColumns, ' '), listing);
  // The last line shown is the end of the listing or of the window, whichever comes first. With 16
  // rows and 100 lines, top 1 gives 16, while top 90 gives 100 and puts the separator in window
  // row 12.
  const int last =
      lineCount - top < shown.ListingRows - 1 ? lineCount : top + shown.ListingRows - 1;
  for (int line = top; line <= last; ++line)
    WriteWindow(line - top + 1, 1, Padded(ListingText(line), kScreenColumns), listing);
  if (last >= top)
    WriteWindow(last - top + 2, 1, std::string(kScreenColumns, glyph::kLowerHalfBlock),
                colours_[Colour::Separator]);
}

bool TarvikDisplay::OnScreen(int line) const {
  return line >= view().TopLine && line <= view().TopLine + view().ListingRows - 1 && line >= 1 &&
         line <= session_->tables.LineCount;
}

void TarvikDisplay::RewriteLine(int line) {
  if (OnScreen(line))
    WriteWindow(WindowRowOf(line), 1, Padded(ListingText(line), kScreenColumns),
                colours_[Colour::Listing]);
}

// Needs a current statement; unlike the status line, it does not test for null.
void TarvikDisplay::RepaintStatement() {
  const TStatement& statement = *session_->currentStatement;
  for (int line = statement.FirstLine; line <= statement.LastLine; ++line) RewriteLine(line);
}

void TarvikDisplay::ScrollToCurrent() {
  DebuggerView& shown = view();
  const TStatement& statement = *session_->currentStatement;
  if (statement.LastLine > shown.TopLine + shown.ListingRows - 1) {
    shown.TopLine = std::max(1, statement.LastLine - shown.ListingRows + 1);
    DrawListing(shown.TopLine);
  }
  if (statement.FirstLine < shown.TopLine) {
    shown.TopLine = std::max<int>(1, statement.FirstLine);
    DrawListing(shown.TopLine);
  }
}

void TarvikDisplay::MarkLine(const TStatement& statement, char fill, std::string_view label,
                             std::uint8_t attr) {
  if (!OnScreen(statement.FirstLine)) return;
  const std::string text = ListingText(statement.FirstLine);
  std::string marked = Padded(text, kScreenColumns, fill);
  // For a text of 30 characters this triangle stands at column 31, the fill runs from 32 to 67,
  // the second triangle is at 68 and the label starts at 69.
  if (text.size() < marked.size()) marked[text.size()] = glyph::kLeftTriangle;
  marked[kLabelColumn - 2] = glyph::kLeftTriangle;
  marked.replace(kLabelColumn - 1, kLabelLength, Padded(label, kLabelLength));
  const int row = WindowRowOf(statement.FirstLine);
  // Writing starts after the text, so the text's own cells keep their present colour, such as a
  // highlight.
  if (text.size() < marked.size())
    WriteWindow(row, static_cast<int>(text.size()) + 1,
                std::string_view(marked).substr(text.size()), colours_[Colour::Listing]);
  PaintWindow(row, kLabelColumn, kLabelLength, attr);
}

void TarvikDisplay::ShowHelpScreen(HelpScreen screen) {
  const std::vector<std::string>& lines = HelpLines(screen);
  for (int row = 1; row <= kTextWindowRows; ++row) {
    // Rows without a help line are blanked too, so the listing does not show through. It is not
    // saved, and has to be drawn again afterwards.
    WriteWindow(row, 1, std::string(kScreenColumns, ' '), colours_[Colour::Label]);
    if (row > static_cast<int>(lines.size())) continue;
    const std::string& line = lines[static_cast<std::size_t>(row - 1)];
    WriteWindow(row, (kScreenColumns - static_cast<int>(line.size())) / 2 + 1, line,
                colours_[Colour::Label]);
  }
}

void TarvikDisplay::Present() { display_.Present(buffer_); }

void TarvikDisplay::ShowCursor(int row, int column) {
  display_.SetCursor(column - 1, row - 1, platform::CursorShape::Underline);
}

void TarvikDisplay::HideCursor() { display_.SetCursor(0, 0, platform::CursorShape::Hidden); }

}  // namespace textdbg
