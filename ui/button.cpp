#include "ui/button.h"

#include "platform/key_codes.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
constexpr std::uint8_t kShadowRight = 0xDC;
constexpr std::uint8_t kShadowBottom = 0xDF;
constexpr std::uint8_t kShadowFull = 0xDB;
}  // namespace

TButton::TButton(const TRect& bounds, std::string title, TCommand command, std::uint8_t flags)
    : TView(bounds), Title(std::move(title)), Command(command), Flags(flags), AmDefault(flags & bfDefault) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

TButton::TButton(TInStream& in) : TView(in) {
  Title = in.ReadString();
  Command = in.ReadWord();
  Flags = in.ReadByte();
  AmDefault = in.ReadByte() != 0;
}

std::uint16_t TButton::StreamTypeId() const { return kButtonTypeId; }

void TButton::Write(TOutStream& out) const {
  TView::Write(out);
  out.WriteString(Title);
  out.WriteWord(Command);
  out.WriteByte(Flags);
  out.WriteByte(AmDefault ? 1 : 0);
}

// Entries: normal, default, selected, disabled, shortcut (normal, default,
// selected), shadow.
TPalette TButton::GetPalette() const { return "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F"; }

void TButton::Draw() { DrawState(down_); }

void TButton::DrawState(bool down) {
  std::uint16_t colour;
  if (GetState(sfDisabled))
    colour = GetColor(0x0404);
  else if (GetState(sfSelected))
    colour = GetColor(0x0703);
  else if (AmDefault)
    colour = GetColor(0x0602);
  else
    colour = GetColor(0x0501);
  const std::uint8_t shadow = MapColor(8);
  const int width = Size.X - 1;
  for (int y = 0; y < Size.Y - 1; ++y) {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(colour & 0xFF), Size.X);
    int x = down ? 1 : 0;
    if (y == (Size.Y - 1) / 2) {
      const int len = CStrLen(Title);
      const int at = (Flags & bfLeftJust) ? 1 : (width - len) / 2;
      b.MoveCStr(x + at, Title, colour);
    }
    if (down)
      b.MoveChar(0, ' ', shadow, 1);
    else
      b.MoveChar(width, y == 0 ? kShadowRight : kShadowFull, shadow, 1);
    WriteLine(0, y, Size.X, 1, b);
  }
  TDrawBuffer bottom(Size.X);
  bottom.MoveChar(0, ' ', shadow, Size.X);
  if (!down) bottom.MoveChar(1, kShadowBottom, shadow, width);
  WriteLine(0, Size.Y - 1, Size.X, 1, bottom);
}

void TButton::Press() {
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if (Flags & bfBroadcast)
    Message(Owner, evBroadcast, Command, this);
  else
    PutEvent(TEvent::Command(Command, this));
}

void TButton::MakeDefault(bool enable) {
  if (Flags & bfDefault) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & sfFocused) MakeDefault(enable);
  if (flags & (sfSelected | sfActive | sfDisabled)) DrawView();
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (GetState(sfDisabled)) return;
    TView::HandleEvent(event);
    bool inside = true;
    do {
      const bool now = MouseInView(event.Mouse.Where) && GetExtent().Contains(MakeLocal(event.Mouse.Where));
      if (now != inside || !down_) {
        inside = now;
        down_ = inside;
        DrawView();
      }
    } while (MouseEvent(event, evMouseMove));
    down_ = false;
    DrawView();
    if (MouseInView(event.Mouse.Where)) Press();
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evKeyDown: {
      const bool post = Owner && Owner->Phase == TPhase::PostProcess;
      if (!GetState(sfDisabled) &&
          (IsHotKey(event, HotLetter(Title), post) ||
           (GetState(sfFocused) && event.KeyDown.CharCode() == ' '))) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (Flags & bfDefault) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          if (CommandEnabled(Command) == GetState(sfDisabled)) SetState(sfDisabled, !CommandEnabled(Command));
          break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace ui
