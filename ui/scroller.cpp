#include "ui/scroller.h"

#include <algorithm>

#include "ui/group.h"
#include "ui/scroll_bar.h"
#include "ui/view_type_ids.h"

namespace ui {

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
}

TScroller::TScroller(TInStream& in) : TView(in), HScrollBar(nullptr), VScrollBar(nullptr) {
  in.ReadPeerReference(HScrollBar);
  in.ReadPeerReference(VScrollBar);
  // Never negative: read as unsigned, so that a long text's lines past
  // 32,767 come back.
  Delta.X = in.ReadWord();
  Delta.Y = in.ReadWord();
  Limit.X = in.ReadWord();
  Limit.Y = in.ReadWord();
}

std::uint16_t TScroller::StreamTypeId() const { return kScrollerTypeId; }

void TScroller::Write(TOutStream& out) const {
  TView::Write(out);
  out.WritePeerReference(HScrollBar);
  out.WritePeerReference(VScrollBar);
  for (int v : {Delta.X, Delta.Y, Limit.X, Limit.Y}) out.WriteUnsignedWord(v);
}

TPalette TScroller::GetPalette() const { return "\x06\x07"; }

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  SetLimit(Limit.X, Limit.Y);
  DrawView();
}

void TScroller::ScrollDraw() {
  TPoint d{HScrollBar ? HScrollBar->Value : 0, VScrollBar ? VScrollBar->Value : 0};
  if (d != Delta) {
    SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
    Delta = d;
    DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  if (!HScrollBar) Delta.X = x;
  if (!VScrollBar) Delta.Y = y;
  DrawView();
}

void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.X, Size.X - 1, 1);
  if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.Y, Size.Y - 1, 1);
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive) && GetState(sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfActive | sfSelected)) {
    ShowScrollBar(HScrollBar);
    ShowScrollBar(VScrollBar);
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
    ScrollDraw();
  } else if (event.What == evMouseWheel && VScrollBar) {
    VScrollBar->SetValue(VScrollBar->Value + event.Mouse.Wheel * 3);
    ClearEvent(event);
  }
}

}  // namespace ui
