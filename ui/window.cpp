/*
 * Runs a titled, framed group that can be moved, resized, zoomed, closed and selected by number.
 * HandleEvent gives TGroup each event first and acts on what is left, with Flags deciding which
 * window commands apply. Frame points at one of the window's own subviews, and ZoomRect holds the
 * bounds that Zoom goes back to.
 */
#include "ui/window.h"

#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/frame.h"
#include "ui/scroll_bar.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
// Window entries 1-8: frame passive, frame active, frame icon, scroll bar
// page, scroll bar controls, scroller normal, scroller selected, reserved.
constexpr char kBluePalette[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char kCyanPalette[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char kGrayPalette[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
}  // namespace

TWindow::TWindow(const TRect& bounds, std::string title, int number)
    : TGroup(bounds), Title(std::move(title)), Number(number), ZoomRect(bounds) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  Frame = new TFrame(GetExtent());
  Insert(Frame);
}

// Reads the fields in the order Write puts them out. TGroup(in) must come first, because the frame
// is stored as a reference into the subviews.
TWindow::TWindow(TInStream& in) : TGroup(in) {
  Flags = in.ReadByte();
  Title = in.ReadString();
  // The cast restores the sign: -1 is written as 0xFFFF and would otherwise read as 65535.
  Number = static_cast<std::int16_t>(in.ReadWord());
  ZoomRect.A.X = static_cast<std::int16_t>(in.ReadWord());
  ZoomRect.A.Y = static_cast<std::int16_t>(in.ReadWord());
  ZoomRect.B.X = static_cast<std::int16_t>(in.ReadWord());
  ZoomRect.B.Y = static_cast<std::int16_t>(in.ReadWord());
  Palette = in.ReadByte();
  Frame = in.ReadChildReference<TFrame>(Subviews());
}

std::uint16_t TWindow::StreamTypeId() const { return kWindowTypeId; }

void TWindow::Write(TOutStream& out) const {
  TGroup::Write(out);
  out.WriteByte(Flags);
  out.WriteString(Title);
  out.WriteWord(static_cast<std::uint16_t>(Number));
  out.WriteWord(static_cast<std::uint16_t>(ZoomRect.A.X));
  out.WriteWord(static_cast<std::uint16_t>(ZoomRect.A.Y));
  out.WriteWord(static_cast<std::uint16_t>(ZoomRect.B.X));
  out.WriteWord(static_cast<std::uint16_t>(ZoomRect.B.Y));
  out.WriteByte(Palette);
  out.WriteChildReference(Subviews(), Frame);
}

TPalette TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow: return {kCyanPalette, 8};
    case wpGrayWindow: return {kGrayPalette, 8};
    default: return {kBluePalette, 8};
  }
}

bool TWindow::CoversBounds() const {
  return Frame && Frame->Owner == this && Frame->GetState(sfVisible) && Frame->GetBounds() == GetExtent();
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinSize;
}

void TWindow::SetState(std::uint16_t flags, bool enable) {
  TGroup::SetState(flags, enable);
  // This inner call carries no sfSelected bit, so the recursion ends after one level.
  if (flags & sfSelected) SetState(sfActive, enable);
}

void TWindow::Close() {
  if (!Valid(cmClose)) return;
  Frame = nullptr;
  if (Owner) Owner->Remove(this);
  // Close can run inside the window's own HandleEvent, so a running application disposes of it
  // later. Unless Valid refused, callers must treat the window as gone.
  if (TApplication::Running)
    TApplication::Running->DisposeLater(this);
  else
    delete this;
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // With a maximum of 80 by 23, a 40 by 10 window at (5,3) saves (5,3)-(45,13) and fills
  // (0,0)-(80,23); the next call finds Size equal to max and restores it.
  if (Size != max) {
    ZoomRect = GetBounds();
    Locate(TRect(0, 0, max.X, max.Y));
  } else {
    Locate(ZoomRect);
  }
}

TScrollBar* TWindow::StandardScrollBar(std::uint16_t options) {
  // In a 40 by 10 window the vertical bar gets (39,1)-(40,9) and the horizontal one (2,9)-(38,10),
  // so both lie on the border and miss the corners.
  TRect r = GetExtent();
  if (options & sbVertical)
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  else
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto* bar = new TScrollBar(r);
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  Insert(bar);
  return bar;
}

void TWindow::HandleEvent(TEvent& event) {
  namespace keys = platform::keys;
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    const bool forMe = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
    switch (event.Message.Command) {
      case cmResize:
        if ((Flags & (wfMove | wfGrow)) && Owner) {
          TPoint min, max;
          SizeLimits(min, max);
          DragView(event, static_cast<std::uint8_t>(DragMode | (Flags & (wfMove | wfGrow))),
                   Owner->GetExtent(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) && forMe) {
          // The event is cleared first because Close may delete this window.
          ClearEvent(event);
          if (GetState(sfModal))
            PutEvent(TEvent::Command(cmCancel, this));
          else
            Close();
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && forMe) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default: break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == keys::kTab) {
      FocusNext(true);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == keys::kShiftTab) {
      FocusNext(false);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
             reinterpret_cast<std::intptr_t>(event.Message.InfoPtr) == Number && Number != 0 &&
             (Options & ofSelectable)) {
    // InfoPtr carries a plain number here, not an address. Number 0 is excluded, since a null
    // InfoPtr would match it.
    Select();
    ClearEvent(event);
  }
}

}  // namespace ui
