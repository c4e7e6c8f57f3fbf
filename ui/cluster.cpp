#include "ui/cluster.h"

#include <algorithm>
#include <cstring>

#include "platform/key_codes.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace keys = platform::keys;

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  SetCursor(2, 0);
  ShowCursor();
}

TCluster::TCluster(TInStream& in) : TView(in) {
  Value = in.ReadWord();
  Sel = static_cast<std::int16_t>(in.ReadWord());
  const int count = in.ReadCount(64);
  for (int i = 0; i < count && in.Ok(); ++i) Strings.push_back(in.ReadString());
  Sel = std::clamp(Sel, 0, std::max(0, static_cast<int>(Strings.size()) - 1));
}

void TCluster::Write(TOutStream& out) const {
  TView::Write(out);
  out.WriteWord(Value);
  out.WriteWord(static_cast<std::uint16_t>(Sel));
  out.WriteWord(static_cast<std::uint16_t>(Strings.size()));
  for (const std::string& s : Strings) out.WriteString(s);
}

std::uint16_t TCheckBoxes::StreamTypeId() const { return kCheckBoxesTypeId; }
std::uint16_t TRadioButtons::StreamTypeId() const { return kRadioButtonsTypeId; }

// Entries: normal, selected, shortcut, selected shortcut, disabled.
TPalette TCluster::GetPalette() const { return "\x10\x11\x12\x12\x1F"; }

int TCluster::ColumnWidth() const {
  int width = 0;
  for (const std::string& s : Strings) width = std::max(width, CStrLen(s));
  return width + 6;
}

TPoint TCluster::ItemPosition(int item) const {
  const int rows = std::max(1, Size.Y);
  return {(item / rows) * ColumnWidth(), item % rows};
}

int TCluster::ItemAt(TPoint local) const {
  const int rows = std::max(1, Size.Y);
  const int item = (local.X / ColumnWidth()) * rows + local.Y;
  return (local.X >= 0 && local.Y >= 0 && local.Y < rows && item < static_cast<int>(Strings.size())) ? item : -1;
}

void TCluster::Draw() {
  const std::uint16_t normal = GetState(sfDisabled) ? GetColor(0x0505) : GetColor(0x0301);
  const std::uint16_t selected = GetColor(0x0402);
  const int width = ColumnWidth();
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size.X);
    for (int item = 0; item < static_cast<int>(Strings.size()); ++item) {
      TPoint at = ItemPosition(item);
      if (at.Y != y) continue;
      const std::uint16_t colour = (item == Sel && GetState(sfFocused)) ? selected : normal;
      b.MoveChar(at.X, ' ', static_cast<std::uint8_t>(colour & 0xFF), width);
      b.MoveStr(at.X, Icon(), static_cast<std::uint8_t>(colour & 0xFF));
      if (Mark(item)) b.PutChar(at.X + 2, MarkChar());
      b.MoveCStr(at.X + static_cast<int>(Icon().size()), Strings[static_cast<std::size_t>(item)], colour);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  TPoint at = ItemPosition(Sel);
  SetCursor(at.X + 2, at.Y);
}

void TCluster::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & sfFocused) DrawView();
}

void TCluster::MoveSel(int item) {
  const int n = static_cast<int>(Strings.size());
  if (n == 0) return;
  Sel = (item % n + n) % n;
  MovedTo(Sel);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (GetState(sfDisabled)) return;
  if (event.What == evMouseDown) {
    int item = ItemAt(MakeLocal(event.Mouse.Where));
    while (MouseEvent(event, evMouseMove)) {
    }
    const int released = ItemAt(MakeLocal(event.Mouse.Where));
    if (item >= 0 && item == released) {
      Sel = item;
      Press(item);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  const bool post = Owner && Owner->Phase == TPhase::PostProcess;
  for (int item = 0; item < static_cast<int>(Strings.size()); ++item)
    if (IsHotKey(event, HotLetter(Strings[static_cast<std::size_t>(item)]), post)) {
      if (Focus()) {
        Sel = item;
        Press(item);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  if (!GetState(sfFocused)) return;
  const int rows = std::max(1, Size.Y);
  switch (event.KeyDown.KeyCode) {
    case keys::kUp: MoveSel(Sel - 1); break;
    case keys::kDown: MoveSel(Sel + 1); break;
    case keys::kLeft: MoveSel(Sel - rows); break;
    case keys::kRight: MoveSel(Sel + rows); break;
    case keys::kSpace:
      Press(Sel);
      DrawView();
      break;
    default: return;
  }
  ClearEvent(event);
}

void TCluster::GetData(void* record) { std::memcpy(record, &Value, sizeof Value); }

void TCluster::SetData(const void* record) {
  std::memcpy(&Value, record, sizeof Value);
  DrawView();
}

void TCheckBoxes::Press(int item) {
  if (item >= 0 && item < 16) Value ^= static_cast<std::uint16_t>(1u << item);
}

void TRadioButtons::Press(int item) {
  if (item >= 0) Value = static_cast<std::uint16_t>(item);
}

}  // namespace ui
