#pragma once
// TTerminalText: what a plain terminal shows of a byte stream, as rows of
// code page 866 text, headless. Printable bytes (20h-7Eh, 80h-FFh) are
// written at the cursor and wrap at the width; CR returns to column 0, LF
// moves down a row keeping the column (a terminal adds no CR to it), BS
// moves left and stops at column 0, Tab moves to the next multiple of eight;
// other control bytes show nothing. The cursor is always on the last row.
//
// A row that reaches the width wraps only when the next character comes, as
// on a VT100, so a line of exactly the width followed by CR LF takes one
// row. A new width wraps the lines again that wrapping had split, the
// cursor staying at its place in the last one. At most capacity rows are
// kept: the oldest go first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace frontend {

class TTerminalText {
 public:
  static constexpr std::size_t kDefaultCapacity = 2000;

  explicit TTerminalText(int width, std::size_t capacity = kDefaultCapacity);

  void Put(std::span<const std::uint8_t> bytes);
  void SetWidth(int width);

  std::size_t RowCount() const { return rows_.size(); }
  const std::string& Row(std::size_t index) const { return rows_[index].text; }
  // The cursor's column; the width itself while a wrap is pending.
  int CursorColumn() const { return column_; }
  // Rows dropped at the top since the start, so that a reader can keep its
  // place while old rows go.
  std::size_t DroppedRows() const { return dropped_; }

 private:
  struct TRow {
    std::string text;
    bool wraps = false;  // the line goes on in the next row
  };

  void PutPrintable(char ch);
  void NewRow();
  void DropOldRows();

  int width_;
  std::size_t capacity_;
  std::deque<TRow> rows_;
  int column_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace frontend
