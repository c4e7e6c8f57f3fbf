#pragma once
// A view that shows part of a larger area: Delta is the offset of the part
// shown, Limit the area's size. Its scroll bars, if any, move Delta.
#include "ui/view.h"

namespace ui {

class TScrollBar;

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TScroller(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  TPalette GetPalette() const override;

  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);
  // Takes Delta from the scroll bars and redraws.
  virtual void ScrollDraw();

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  TPoint Delta;
  TPoint Limit;

 private:
  void ShowScrollBar(TScrollBar* bar);
};

}  // namespace ui
