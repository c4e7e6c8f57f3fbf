#include "ui/status_line.h"

namespace ui {

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  helpCtx_ = 0;
  FindItems();
}

// Entries: normal, disabled, shortcut, and the same for the selected item.
TPalette TStatusLine::GetPalette() const { return "\x02\x03\x04\x05\x06\x07"; }

void TStatusLine::FindItems() {
  items_ = nullptr;
  for (const TStatusDef& def : Defs)
    if (helpCtx_ >= def.Min && helpCtx_ <= def.Max) {
      items_ = &def.Items;
      return;
    }
}

void TStatusLine::Update() {
  TView* top = TopView();
  const std::uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  if (h == helpCtx_) return;
  helpCtx_ = h;
  FindItems();
  DrawView();
}

const TStatusItem* TStatusLine::ItemAt(int x) const {
  if (!items_) return nullptr;
  int at = 0;
  for (const TStatusItem& item : *items_) {
    if (item.Text.empty()) continue;
    const int width = CStrLen(item.Text) + 2;
    if (x >= at && x < at + width) return &item;
    at += width;
  }
  return nullptr;
}

void TStatusLine::Draw() { DrawWith(pressed_); }

void TStatusLine::DrawWith(const TStatusItem* selected) {
  TDrawBuffer b(Size.X);
  b.MoveChar(0, ' ', MapColor(1), Size.X);
  int at = 0;
  if (items_)
    for (const TStatusItem& item : *items_) {
      if (item.Text.empty()) continue;
      const int width = CStrLen(item.Text) + 2;
      if (at + width > Size.X) break;
      const bool enabled = item.Command == 0 || CommandEnabled(item.Command);
      const int base = &item == selected ? 4 : 1;
      const std::uint16_t colour = enabled ? GetColor(static_cast<std::uint16_t>(((base + 2) << 8) | base))
                                           : GetColor(static_cast<std::uint16_t>(((base + 1) << 8) | (base + 1)));
      b.MoveChar(at, ' ', static_cast<std::uint8_t>(colour & 0xFF), width);
      b.MoveCStr(at + 1, item.Text, colour);
      at += width;
    }
  WriteLine(0, 0, Size.X, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      const TStatusItem* pressed = nullptr;
      do {
        TPoint p = MakeLocal(event.Mouse.Where);
        pressed = GetExtent().Contains(p) ? ItemAt(p.X) : nullptr;
        if (pressed != pressed_) {
          pressed_ = pressed;
          DrawView();
        }
      } while (MouseEvent(event, evMouseMove));
      if (pressed && pressed->Command != 0 && CommandEnabled(pressed->Command))
        PutEvent(TEvent::Command(pressed->Command));
      pressed_ = nullptr;
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown:
      if (items_)
        for (const TStatusItem& item : *items_)
          if (item.KeyCode != 0 && item.KeyCode == event.KeyDown.KeyCode && item.Command != 0 &&
              CommandEnabled(item.Command)) {
            event = TEvent::Command(item.Command);
            return;
          }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
    default: break;
  }
}

}  // namespace ui
