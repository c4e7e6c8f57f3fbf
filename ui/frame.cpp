#include "ui/frame.h"

#include <string>

#include "ui/view_type_ids.h"
#include "ui/window.h"

namespace ui {

namespace {
// Code page 866 box drawing: single and double lines.
struct Lines {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr Lines kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr Lines kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr std::uint8_t kCloseMark = 0xFE;
constexpr std::uint8_t kZoomUp = 0x18;
constexpr std::uint8_t kZoomBoth = 0x12;
constexpr int kCloseLeft = 2;
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

std::uint16_t TFrame::StreamTypeId() const { return kFrameTypeId; }
void TFrame::Write(TOutStream& out) const { TView::Write(out); }

void TFrame::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(Owner);
  const bool active = GetState(sfActive);
  const bool dragging = GetState(sfDragging);
  const Lines& l = active && !dragging ? kDouble : kSingle;
  const std::uint8_t frameColour = MapColor(dragging ? 3 : (active ? 2 : 1));
  const std::uint8_t iconColour = MapColor(3);
  const int w = Size.X;

  TDrawBuffer b(w);
  b.MoveChar(0, l.horizontal, frameColour, w);
  b.PutChar(0, l.topLeft);
  b.PutChar(w - 1, l.topRight);
  if (window) {
    const std::string& title = window->Title;
    int width = static_cast<int>(title.size()) + 2;
    int room = w - 10;
    if (room > 0 && !title.empty()) {
      if (width > room) width = room;
      int x = (w - width) / 2;
      b.MoveChar(x, ' ', frameColour, width);
      b.MoveStr(x + 1, std::string_view(title).substr(0, static_cast<std::size_t>(width - 2)), frameColour);
    }
    if (window->Number > 0 && window->Number < 10) {
      int x = w - 3 - ((active && (window->Flags & wfZoom)) ? 5 : 0);
      b.PutChar(x, static_cast<std::uint8_t>('0' + window->Number));
    }
    if (active && !dragging) {
      if (window->Flags & wfClose) {
        b.MoveStr(kCloseLeft, "[ ]", frameColour);
        b.PutChar(kCloseLeft + 1, kCloseMark);
        b.PutAttribute(kCloseLeft + 1, iconColour);
      }
      if (window->Flags & wfZoom) {
        TPoint min, max;
        window->SizeLimits(min, max);
        b.MoveStr(w - 5, "[ ]", frameColour);
        b.PutChar(w - 4, window->Size == max ? kZoomBoth : kZoomUp);
        b.PutAttribute(w - 4, iconColour);
      }
    }
  }
  WriteLine(0, 0, w, 1, b);

  TDrawBuffer middle(w);
  middle.MoveChar(0, ' ', frameColour, w);
  middle.PutChar(0, l.vertical);
  middle.PutChar(w - 1, l.vertical);
  WriteLine(0, 1, w, Size.Y - 2, middle);

  TDrawBuffer bottom(w);
  bottom.MoveChar(0, l.horizontal, frameColour, w);
  bottom.PutChar(0, l.bottomLeft);
  bottom.PutChar(w - 1, l.bottomRight);
  if (window && active && !dragging && (window->Flags & wfGrow)) {
    bottom.MoveChar(w - 2, kSingle.horizontal, iconColour, 1);
    bottom.MoveChar(w - 1, kSingle.bottomRight, iconColour, 1);
  }
  WriteLine(0, Size.Y - 1, w, 1, bottom);
}

// Follows the mouse until release; true if released over the icon.
bool TFrame::TrackIcon(TEvent& event, int left, int right) {
  bool inside = true;
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    TPoint p = MakeLocal(event.Mouse.Where);
    inside = p.Y == 0 && p.X >= left && p.X <= right;
  }
  TPoint p = MakeLocal(event.Mouse.Where);
  return inside && p.Y == 0 && p.X >= left && p.X <= right;
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(Owner);
  if (event.What != evMouseDown || !window) return;
  TPoint p = MakeLocal(event.Mouse.Where);
  const int w = Size.X;
  if (p.Y == 0) {
    if ((window->Flags & wfClose) && GetState(sfActive) && p.X >= kCloseLeft && p.X <= kCloseLeft + 2) {
      if (TrackIcon(event, kCloseLeft, kCloseLeft + 2)) PutEvent(TEvent::Command(cmClose, window));
      ClearEvent(event);
      return;
    }
    if ((window->Flags & wfZoom) && GetState(sfActive) &&
        (event.Mouse.DoubleClick || (p.X >= w - 5 && p.X <= w - 3))) {
      if (event.Mouse.DoubleClick || TrackIcon(event, w - 5, w - 3)) PutEvent(TEvent::Command(cmZoom, window));
      ClearEvent(event);
      return;
    }
    if (window->Flags & wfMove) {
      TPoint min, max;
      window->SizeLimits(min, max);
      window->DragView(event, window->DragMode | dmDragMove, window->Owner->GetExtent(), min, max);
      ClearEvent(event);
    }
    return;
  }
  if ((window->Flags & wfGrow) && p.Y == Size.Y - 1 && p.X >= w - 2) {
    TPoint min, max;
    window->SizeLimits(min, max);
    window->DragView(event, window->DragMode | dmDragGrow, window->Owner->GetExtent(), min, max);
    ClearEvent(event);
  }
}

}  // namespace ui
