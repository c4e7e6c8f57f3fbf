#include "frontend/pick_list/pick_window.h"

#include <algorithm>

#include "frontend/pick_list/pick_list_box.h"
#include "platform/key_codes.h"
#include "ui/scroll_bar.h"

namespace frontend {

namespace {
constexpr int kRowsWithScrolling = 9;
constexpr int kTextsWithScrolling = 7;
constexpr int kMinimumRows = 3;
}  // namespace

ui::TRect PickWindowBounds(const ui::TRect& linkBounds, int textCount, int dialogHeight) {
  const int rows =
      textCount >= kTextsWithScrolling ? kRowsWithScrolling : std::max(textCount + 2, kMinimumRows);
  ui::TRect r(linkBounds.A.X - 1, linkBounds.B.Y, linkBounds.B.X + 2, linkBounds.B.Y + rows);
  if (r.B.Y >= dialogHeight) {
    r.B.Y = dialogHeight - 1;
    r.A.Y = r.B.Y - rows;
  }
  r.A.Y = std::max(r.A.Y, 1);
  return r;
}

TPickWindow::TPickWindow(const ui::TRect& bounds, const ui::TStringCollection* list)
    : ui::TDialog(bounds, ""), initialWidth_(bounds.B.X - bounds.A.X) {
  Flags |= ui::wfGrow;
  const ui::TRect interior(1, 1, Size.X - 1, Size.Y - 1);
  auto* bar =
      new ui::TScrollBar(ui::TRect(interior.B.X - 1, interior.A.Y, interior.B.X, interior.B.Y));
  bar->GrowMode = ui::gfGrowLoX | ui::gfGrowHiX | ui::gfGrowHiY;
  Insert(bar);
  ListBox =
      new TPickListBox(ui::TRect(interior.A.X, interior.A.Y, interior.B.X - 1, interior.B.Y), bar);
  ListBox->GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  // The list box only reads the texts.
  ListBox->NewList(const_cast<ui::TStringCollection*>(list));
  Insert(ListBox);
  ListBox->Select();
}

void TPickWindow::SizeLimits(ui::TPoint& min, ui::TPoint& max) {
  ui::TDialog::SizeLimits(min, max);
  min.X = std::min(initialWidth_, min.X);
  min.Y = kMinimumRows;
}

void TPickWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evKeyDown && event.KeyDown.KeyCode == platform::keys::kEnter) {
    EndModal(ui::cmOK);
    ClearEvent(event);
    return;
  }
  ui::TDialog::HandleEvent(event);
}

}  // namespace frontend
