#include "ui/list_viewer.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "ui/group.h"
#include "ui/scroll_bar.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
constexpr std::uint8_t kDivider = 0xB3;
}

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(numCols, 1)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  if (VScrollBar) VScrollBar->SetStep(std::max(1, Size.Y * NumCols - 1), 1);
  if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
}

TListViewer::TListViewer(TInStream& in) : TView(in), HScrollBar(nullptr), VScrollBar(nullptr) {
  in.ReadPeerReference(HScrollBar);
  in.ReadPeerReference(VScrollBar);
  NumCols = std::clamp<int>(static_cast<std::int16_t>(in.ReadWord()), 1, 255);
  TopItem = std::max<int>(0, static_cast<std::int16_t>(in.ReadWord()));
  Focused = std::max<int>(0, static_cast<std::int16_t>(in.ReadWord()));
  Range = std::max<int>(0, static_cast<std::int16_t>(in.ReadWord()));
  // A list without a row or a column to show its items in has no place for
  // the focused item: a view no program writes.
  if (Size.X < 1 || Size.Y < 1) in.DataError();
}

std::uint16_t TListViewer::StreamTypeId() const { return kListViewerTypeId; }

void TListViewer::Write(TOutStream& out) const {
  TView::Write(out);
  out.WritePeerReference(HScrollBar);
  out.WritePeerReference(VScrollBar);
  for (int v : {NumCols, TopItem, Focused, Range}) out.WriteWord(static_cast<std::uint16_t>(v));
}

// Entries: active normal, inactive normal, focused, selected, divider.
TPalette TListViewer::GetPalette() const { return "\x1A\x1A\x1B\x1C\x1D"; }

int TListViewer::ColumnWidth() const { return std::max(1, Size.X / NumCols); }

std::string TListViewer::GetText(int /*item*/, int /*maxLength*/) { return {}; }

void TListViewer::Draw() {
  const bool live = GetState(sfSelected) && GetState(sfActive);
  const std::uint8_t normal = MapColor(live ? 1 : 2);
  const std::uint8_t focusedColour = MapColor(3);
  const std::uint8_t selectedColour = MapColor(4);
  const std::uint8_t divider = MapColor(5);
  const int width = ColumnWidth();
  const int indent = HScrollBar ? HScrollBar->Value : 0;
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', normal, Size.X);
    for (int col = 0; col < NumCols; ++col) {
      const int item = col * Size.Y + row + TopItem;
      const int x = col * width;
      std::uint8_t colour = normal;
      if (item < Range) {
        if (live && item == Focused) {
          colour = focusedColour;
          SetCursor(x + 1, row);
        } else if (IsSelected(item)) {
          colour = selectedColour;
        }
      }
      b.MoveChar(x, ' ', colour, width);
      if (item < Range) {
        std::string text = GetText(item, 255);
        if (indent < static_cast<int>(text.size()))
          b.MoveStr(x + 1, std::string_view(text).substr(static_cast<std::size_t>(indent),
                                                        static_cast<std::size_t>(std::max(0, width - 1))),
                    colour);
      }
      if (col < NumCols - 1) b.MoveChar(x + width - 1, kDivider, divider, 1);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  Focused = item;
  if (VScrollBar) VScrollBar->SetValue(item);
  const int page = Size.Y * NumCols;
  if (item < TopItem)
    TopItem = NumCols == 1 ? item : item - item % Size.Y;
  else if (page > 0 && item >= TopItem + page)
    TopItem = NumCols == 1 ? item - Size.Y + 1 : item - item % Size.Y - (NumCols - 1) * Size.Y;
  TopItem = std::max(TopItem, 0);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  item = std::clamp(item, 0, std::max(Range - 1, 0));
  if (Range > 0) FocusItem(item);
}

void TListViewer::SetRange(int range) {
  Range = std::max(range, 0);
  if (Focused >= Range) Focused = std::max(Range - 1, 0);
  if (TopItem > Focused) TopItem = Focused;
  if (VScrollBar) VScrollBar->SetParams(Focused, 0, std::max(Range - 1, 0), VScrollBar->PgStep, VScrollBar->ArStep);
  DrawView();
}

void TListViewer::SelectItem(int /*item*/) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  if (VScrollBar) VScrollBar->SetStep(std::max(1, Size.Y * NumCols - 1), 1);
  FocusItemNum(Focused);
  DrawView();
}

void TListViewer::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfActive | sfVisible)) {
    if (HScrollBar) GetState(sfActive) && GetState(sfVisible) ? HScrollBar->Show() : HScrollBar->Hide();
    if (VScrollBar) GetState(sfActive) && GetState(sfVisible) ? VScrollBar->Show() : VScrollBar->Hide();
    DrawView();
  }
}

int TListViewer::ItemAt(TPoint local) const {
  const int col = std::clamp(local.X / ColumnWidth(), 0, NumCols - 1);
  return TopItem + col * Size.Y + std::clamp(local.Y, 0, Size.Y - 1);
}

void TListViewer::HandleEvent(TEvent& event) {
  namespace keys = platform::keys;
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    const bool doubleClick = event.Mouse.DoubleClick;
    do {
      TPoint p = MakeLocal(event.Mouse.Where);
      int item = Focused;
      if (p.Y < 0 && event.What == evMouseAuto)
        item = Focused - 1;
      else if (p.Y >= Size.Y && event.What == evMouseAuto)
        item = Focused + 1;
      else if (GetExtent().Contains(p))
        item = ItemAt(p);
      if (item < Range) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (doubleClick && Range > 0) SelectItem(Focused);
    ClearEvent(event);
  } else if (event.What == evMouseWheel) {
    FocusItemNum(Focused + event.Mouse.Wheel * 3);
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    const int page = std::max(1, Size.Y * NumCols);
    int item = Focused;
    switch (event.KeyDown.KeyCode) {
      case keys::kUp: item -= 1; break;
      case keys::kDown: item += 1; break;
      case keys::kRight: if (NumCols > 1) item += Size.Y; else return; break;
      case keys::kLeft: if (NumCols > 1) item -= Size.Y; else return; break;
      case keys::kPgUp: item -= page - (NumCols == 1 ? 1 : 0); break;
      case keys::kPgDn: item += page - (NumCols == 1 ? 1 : 0); break;
      case keys::kHome: item = TopItem; break;
      case keys::kEnd: item = TopItem + page - 1; break;
      case keys::kCtrlPgUp: item = 0; break;
      case keys::kCtrlPgDn: item = Range - 1; break;
      case keys::kSpace:
        if (Range > 0) SelectItem(Focused);
        ClearEvent(event);
        return;
      default: return;
    }
    FocusItemNum(item);
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    if (event.Message.Command == cmScrollBarClicked &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
      Select();
    } else if (event.Message.Command == cmScrollBarChanged) {
      if (VScrollBar && event.Message.InfoPtr == VScrollBar && VScrollBar->Value != Focused)
        FocusItemNum(VScrollBar->Value);
      else if (HScrollBar && event.Message.InfoPtr == HScrollBar)
        DrawView();
    }
  }
}

}  // namespace ui
