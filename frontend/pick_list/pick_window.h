#pragma once
// The drop-down of a pick button: a resizable dialog window holding a list
// box over the button's texts and a scroll bar in its rightmost interior
// column. Enter ends it with OK, Esc with cancel. It has no palette of its
// own, so it takes the owning dialog's colours.
#include "ui/collections/string_collection.h"
#include "ui/dialog.h"

namespace frontend {

class TPickListBox;

// Where the window opens, in the owning dialog's coordinates: under the
// input line, one column wider on the left and two on the right, nine rows
// high for seven texts or more (else two more than the texts, at least
// three), moved up when it would reach the dialog's bottom row.
ui::TRect PickWindowBounds(const ui::TRect& linkBounds, int textCount, int dialogHeight);

class TPickWindow : public ui::TDialog {
 public:
  // list may be nil: the window then offers nothing.
  TPickWindow(const ui::TRect& bounds, const ui::TStringCollection* list);

  void HandleEvent(ui::TEvent& event) override;
  void SizeLimits(ui::TPoint& min, ui::TPoint& max) override;
  ui::TPalette GetPalette() const override { return {}; }

  TPickListBox* ListBox;

 private:
  int initialWidth_;
};

}  // namespace frontend
