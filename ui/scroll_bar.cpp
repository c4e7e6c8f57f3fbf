#include "ui/scroll_bar.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "ui/group.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
constexpr std::uint8_t kUpArrow = 0x1E, kDownArrow = 0x1F, kLeftArrow = 0x11, kRightArrow = 0x10;
constexpr std::uint8_t kPage = 0xB1, kThumb = 0xFE;
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  if (Vertical())
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  else
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  EventMask |= evMouseWheel | evMouseAuto;
}

TScrollBar::TScrollBar(TInStream& in) : TView(in) {
  Value = static_cast<std::int16_t>(in.ReadWord());
  Min = static_cast<std::int16_t>(in.ReadWord());
  Max = static_cast<std::int16_t>(in.ReadWord());
  PgStep = static_cast<std::int16_t>(in.ReadWord());
  ArStep = static_cast<std::int16_t>(in.ReadWord());
  if (Max < Min) Max = Min;
  Value = std::clamp(Value, Min, Max);
}

std::uint16_t TScrollBar::StreamTypeId() const { return kScrollBarTypeId; }

void TScrollBar::Write(TOutStream& out) const {
  TView::Write(out);
  for (int v : {Value, Min, Max, PgStep, ArStep}) out.WriteWord(static_cast<std::uint16_t>(v));
}

TPalette TScrollBar::GetPalette() const { return "\x04\x05\x05"; }

int TScrollBar::ThumbPos() const {
  const int room = Length() - 3;  // cells between the arrows, less the thumb
  if (Max <= Min || room <= 0) return 1;
  return 1 + static_cast<int>((static_cast<long long>(Value - Min) * room + (Max - Min) / 2) / (Max - Min));
}

void TScrollBar::Draw() {
  const int n = Length();
  TDrawBuffer b(std::max(n, 1));
  const std::uint8_t page = MapColor(1);
  const std::uint8_t controls = MapColor(2);
  b.MoveChar(0, kPage, page, n);
  b.MoveChar(0, Vertical() ? kUpArrow : kLeftArrow, controls, 1);
  b.MoveChar(n - 1, Vertical() ? kDownArrow : kRightArrow, controls, 1);
  if (n > 2) b.MoveChar(ThumbPos(), kThumb, controls, 1);
  if (Vertical()) {
    for (int y = 0; y < n; ++y) {
      TDrawBuffer cell(1);
      cell[0] = b[y];
      WriteBuf(0, y, 1, 1, cell);
    }
  } else {
    WriteBuf(0, 0, n, 1, b);
  }
}

void TScrollBar::SetParams(int value, int min, int max, int pageStep, int arrowStep) {
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  const bool moved = value != Value;
  const bool changed = moved || min != Min || max != Max;
  Value = value;
  Min = min;
  Max = max;
  PgStep = pageStep;
  ArStep = arrowStep;
  if (changed) DrawView();
  if (moved) Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::PartAt(TPoint local) const {
  const int at = Vertical() ? local.Y : local.X;
  if (at <= 0) return -1;
  if (at >= Length() - 1) return 1;
  const int thumb = ThumbPos();
  if (at < thumb) return -2;
  if (at > thumb) return 2;
  return 0;
}

void TScrollBar::Step(int part) {
  switch (part) {
    case -2: SetValue(Value - PgStep); break;
    case -1: SetValue(Value - ArStep); break;
    case 1: SetValue(Value + ArStep); break;
    case 2: SetValue(Value + PgStep); break;
    default: break;
  }
}

void TScrollBar::HandleEvent(TEvent& event) {
  namespace keys = platform::keys;
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseWheel:
      SetValue(Value + event.Mouse.Wheel * std::max(1, ArStep) * 3);
      ClearEvent(event);
      break;
    case evMouseDown: {
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      const int part = PartAt(MakeLocal(event.Mouse.Where));
      if (part == 0) {
        // Drag the thumb.
        while (MouseEvent(event, evMouseMove)) {
          TPoint p = MakeLocal(event.Mouse.Where);
          const int room = Length() - 3;
          const int at = std::clamp((Vertical() ? p.Y : p.X) - 1, 0, std::max(room, 0));
          if (room > 0) SetValue(Min + (at * (Max - Min) + room / 2) / room);
        }
      } else {
        Step(part);
        while (MouseEvent(event, evMouseAuto))
          if (PartAt(MakeLocal(event.Mouse.Where)) == part) Step(part);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      if (!GetState(sfVisible)) break;
      int value = Value;
      const std::uint16_t key = event.KeyDown.KeyCode;
      if (Vertical()) {
        switch (key) {
          case keys::kUp: value -= ArStep; break;
          case keys::kDown: value += ArStep; break;
          case keys::kPgUp: value -= PgStep; break;
          case keys::kPgDn: value += PgStep; break;
          case keys::kCtrlPgUp: value = Min; break;
          case keys::kCtrlPgDn: value = Max; break;
          default: return;
        }
      } else {
        switch (key) {
          case keys::kLeft: value -= ArStep; break;
          case keys::kRight: value += ArStep; break;
          case keys::kCtrlLeft: value -= PgStep; break;
          case keys::kCtrlRight: value += PgStep; break;
          case keys::kHome: value = Min; break;
          case keys::kEnd: value = Max; break;
          default: return;
        }
      }
      SetValue(value);
      ClearEvent(event);
      break;
    }
    default: break;
  }
}

}  // namespace ui
