#pragma once
// A list of items in one or more columns with a focused item, moved by
// keys, mouse and scroll bars. Derived classes say how many items there are
// (SetRange) and what each one reads (GetText).
#include <string>

#include "ui/view.h"

namespace ui {

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TListViewer(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(std::uint16_t flags, bool enable) override;
  TPalette GetPalette() const override;

  virtual std::string GetText(int item, int maxLength);
  virtual bool IsSelected(int item) { return item == Focused; }
  // A double click or Space: tells the owner by cmListItemSelected.
  virtual void SelectItem(int item);
  virtual void FocusItem(int item);
  void FocusItemNum(int item);
  void SetRange(int range);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

 private:
  int ColumnWidth() const;
  int ItemAt(TPoint local) const;
};

}  // namespace ui
