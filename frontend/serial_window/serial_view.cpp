#include "frontend/serial_window/serial_view.h"

#include <algorithm>

#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "ui/draw_buffer.h"

namespace frontend {

namespace {

constexpr char kNoSerialLineText[] = "No serial line: simdbg --peripherals simulates one.";

}  // namespace

TSerialView::TSerialView(const ui::TRect& bounds, ui::TScrollBar* vScrollBar)
    : ui::TScroller(bounds, nullptr, vScrollBar), text_(Size.X) {
  GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  FitLimit();
}

// The stored Delta and Limit belonged to the text of the last session.
TSerialView::TSerialView(ui::TInStream& in) : ui::TScroller(in), text_(Size.X) {
  Delta = {0, 0};
  FitLimit();
}

std::uint16_t TSerialView::StreamTypeId() const { return kSerialViewTypeId; }

int TSerialView::LastTopRow() const {
  return std::max(static_cast<int>(text_.RowCount()) - Size.Y, 0);
}

void TSerialView::FitLimit() {
  SetLimit(Size.X, std::max(static_cast<int>(text_.RowCount()), Size.Y));
}

void TSerialView::Append(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const bool following = Delta.Y >= LastTopRow();
  const std::size_t droppedBefore = text_.DroppedRows();
  text_.Put(bytes);
  const int dropped = static_cast<int>(text_.DroppedRows() - droppedBefore);
  FitLimit();
  ScrollTo(0, following ? LastTopRow() : std::max(Delta.Y - dropped, 0));
  PlaceCursor();
}

void TSerialView::Replace(std::span<const std::uint8_t> bytes) {
  text_ = TTerminalText(Size.X);
  text_.Put(bytes);
  FitLimit();
  ScrollTo(0, LastTopRow());
  PlaceCursor();
  DrawView();
}

void TSerialView::SetLineShown(bool shown) {
  lineShown_ = shown;
  PlaceCursor();
  DrawView();
}

void TSerialView::ChangeBounds(const ui::TRect& bounds) {
  const bool following = Delta.Y >= LastTopRow();
  ui::TScroller::ChangeBounds(bounds);
  text_.SetWidth(Size.X);
  FitLimit();
  if (following) ScrollTo(0, LastTopRow());
  PlaceCursor();
}

void TSerialView::SetState(std::uint16_t flags, bool enable) {
  ui::TScroller::SetState(flags, enable);
  if (flags & ui::sfFocused) PlaceCursor();
}

// The terminal's cursor, where the next character would go.
void TSerialView::PlaceCursor() {
  const int row = static_cast<int>(text_.RowCount()) - 1 - Delta.Y;
  const int column = std::min(text_.CursorColumn(), Size.X - 1);
  if (!lineShown_ || row < 0 || row >= Size.Y) {
    HideCursor();
    return;
  }
  SetCursor(column, row);
  ShowCursor();
}

void TSerialView::Draw() {
  const std::uint8_t colour = MapColor(1);
  for (int y = 0; y < Size.Y; ++y) {
    ui::TDrawBuffer row(Size.X);
    row.MoveChar(0, ' ', colour, Size.X);
    const auto index = static_cast<std::size_t>(Delta.Y + y);
    if (!lineShown_) {
      if (y == 0) row.MoveStr(0, kNoSerialLineText, colour);
    } else if (index < text_.RowCount()) {
      row.MoveStr(0, text_.Row(index), colour);
    }
    WriteLine(0, y, Size.X, 1, row);
  }
}

}  // namespace frontend
