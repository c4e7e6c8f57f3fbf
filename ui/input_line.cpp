#include "ui/input_line.h"

#include <algorithm>
#include <cstring>

#include "platform/input_event.h"
#include "platform/key_codes.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace keys = platform::keys;

namespace {
constexpr std::uint8_t kLeftArrow = 0x11;
constexpr std::uint8_t kRightArrow = 0x10;
constexpr int kMaxInputLength = 255;
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, kMaxInputLength)) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
}

TInputLine::TInputLine(TInStream& in) : TView(in) {
  MaxLen = std::clamp<int>(in.ReadWord(), 0, kMaxInputLength);
  Data = in.ReadString(static_cast<std::size_t>(MaxLen));
  CurPos = std::min<int>(static_cast<std::int16_t>(in.ReadWord()), Length());
  CurPos = std::max(CurPos, 0);
  FirstPos = 0;
  SelStart = SelEnd = 0;
}

std::uint16_t TInputLine::StreamTypeId() const { return kInputLineTypeId; }

void TInputLine::Write(TOutStream& out) const {
  TView::Write(out);
  out.WriteWord(static_cast<std::uint16_t>(MaxLen));
  out.WriteString(Data);
  out.WriteWord(static_cast<std::uint16_t>(CurPos));
}

// Entries: passive, active, selected text, arrows.
TPalette TInputLine::GetPalette() const { return "\x13\x13\x14\x15"; }

void TInputLine::Draw() {
  const std::uint8_t colour = MapColor(GetState(sfFocused) ? 2 : 1);
  const std::uint8_t selected = MapColor(3);
  const std::uint8_t arrows = MapColor(4);
  TDrawBuffer b(Size.X);
  b.MoveChar(0, ' ', colour, Size.X);
  const int room = std::max(0, Size.X - 2);
  b.MoveStr(1, std::string_view(Data).substr(static_cast<std::size_t>(std::min(FirstPos, Length())),
                                             static_cast<std::size_t>(room)),
            colour);
  if (GetState(sfFocused))
    for (int i = SelStart; i < SelEnd; ++i)
      if (i - FirstPos >= 0 && i - FirstPos < room) b.PutAttribute(i - FirstPos + 1, selected);
  if (FirstPos > 0) b.MoveChar(0, kLeftArrow, arrows, 1);
  if (Length() - FirstPos > room) b.MoveChar(Size.X - 1, kRightArrow, arrows, 1);
  WriteLine(0, 0, Size.X, 1, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::KeepCursorInView() {
  const int room = std::max(1, Size.X - 2);
  if (CurPos < FirstPos) FirstPos = CurPos;
  // The cursor may stand in the column just after the shown text, so a
  // text that fills the field is not scrolled while it sits at its end.
  if (CurPos - FirstPos > room) FirstPos = CurPos - room;
  FirstPos = std::clamp(FirstPos, 0, std::max(0, Length()));
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? Length() : 0;
  CurPos = enable ? Length() : 0;
  anchor_ = 0;
  FirstPos = 0;
  KeepCursorInView();
  DrawView();
}

void TInputLine::SetText(std::string text) {
  if (static_cast<int>(text.size()) > MaxLen) text.resize(static_cast<std::size_t>(MaxLen));
  Data = std::move(text);
  SelectAll(true);
}

void TInputLine::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if ((flags & sfSelected) || ((flags & sfActive) && GetState(sfSelected))) SelectAll(enable);
}

void TInputLine::DeleteSelection() {
  if (SelStart < SelEnd) {
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
  }
  SelStart = SelEnd = CurPos;
}

void TInputLine::MoveCursor(int pos, bool extend) {
  pos = std::clamp(pos, 0, Length());
  if (extend) {
    if (SelStart == SelEnd) anchor_ = CurPos;
    SelStart = std::min(anchor_, pos);
    SelEnd = std::max(anchor_, pos);
  } else {
    SelStart = SelEnd = pos;
  }
  CurPos = pos;
}

void TInputLine::TypeChar(char c) {
  const bool hadSelection = SelStart < SelEnd;
  DeleteSelection();
  if (Overwrite() && !hadSelection && CurPos < Length()) {
    Data[static_cast<std::size_t>(CurPos)] = c;
    ++CurPos;
  } else if (Length() < MaxLen) {
    Data.insert(static_cast<std::size_t>(CurPos), 1, c);
    ++CurPos;
  }
  SelStart = SelEnd = CurPos;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Ins switches the mode even before the line has been selected, so a
  // dialog can set up its lines in overwrite mode as it builds them.
  if (event.What == evKeyDown && event.KeyDown.KeyCode == keys::kIns) {
    SetState(sfCursorIns, !GetState(sfCursorIns));
    DrawView();
    ClearEvent(event);
    return;
  }
  if (!GetState(sfSelected)) return;
  if (event.What == evMouseDown) {
    const int at = MakeLocal(event.Mouse.Where).X - 1 + FirstPos;
    MoveCursor(at, false);
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
      MoveCursor(MakeLocal(event.Mouse.Where).X - 1 + FirstPos, true);
      KeepCursorInView();
      DrawView();
    }
    KeepCursorInView();
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  const bool extend = (event.KeyDown.ShiftState & platform::kAnyShift) != 0;
  switch (event.KeyDown.KeyCode) {
    case keys::kLeft: MoveCursor(CurPos - 1, extend); break;
    case keys::kRight: MoveCursor(CurPos + 1, extend); break;
    case keys::kHome: MoveCursor(0, extend); break;
    case keys::kEnd: MoveCursor(Length(), extend); break;
    case keys::kCtrlLeft: {
      int p = CurPos;
      while (p > 0 && Data[static_cast<std::size_t>(p - 1)] == ' ') --p;
      while (p > 0 && Data[static_cast<std::size_t>(p - 1)] != ' ') --p;
      MoveCursor(p, extend);
      break;
    }
    case keys::kCtrlRight: {
      int p = CurPos;
      while (p < Length() && Data[static_cast<std::size_t>(p)] != ' ') ++p;
      while (p < Length() && Data[static_cast<std::size_t>(p)] == ' ') ++p;
      MoveCursor(p, extend);
      break;
    }
    case keys::kBackspace:
      if (SelStart < SelEnd) {
        DeleteSelection();
      } else if (CurPos > 0) {
        Data.erase(static_cast<std::size_t>(CurPos - 1), 1);
        MoveCursor(CurPos - 1, false);
      }
      break;
    case keys::kDel:
      if (SelStart < SelEnd)
        DeleteSelection();
      else if (CurPos < Length())
        Data.erase(static_cast<std::size_t>(CurPos), 1);
      break;
    case keys::Ctrl('Y'):
      Data.clear();
      MoveCursor(0, false);
      break;
    default: {
      const std::uint8_t c = event.KeyDown.CharCode();
      if (c < ' ' || c == 0x7F) return;
      TypeChar(static_cast<char>(c));
      break;
    }
  }
  KeepCursorInView();
  DrawView();
  ClearEvent(event);
}

void TInputLine::GetData(void* record) {
  auto* bytes = static_cast<unsigned char*>(record);
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<unsigned char>(Data.size());
  std::memcpy(bytes + 1, Data.data(), Data.size());
}

void TInputLine::SetData(const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  const int length = std::min<int>(bytes[0], MaxLen);
  SetText(std::string(reinterpret_cast<const char*>(bytes + 1), static_cast<std::size_t>(length)));
}

}  // namespace ui
