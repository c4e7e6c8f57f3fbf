#include "ui/menu_box.h"

#include <algorithm>

#include "ui/draw_buffer.h"
#include "ui/view.h"

namespace ui {

namespace {
constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr std::uint8_t kHorizontal = 0xC4, kVertical = 0xB3, kTeeLeft = 0xC3, kTeeRight = 0xB4;
constexpr std::uint8_t kSubMenuMark = 0x10;
}  // namespace

char HotLetter(const std::string& name) {
  auto at = name.find('~');
  if (at == std::string::npos || at + 1 >= name.size()) return 0;
  char c = name[at + 1];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu) : TView(bounds), Menu(menu) {
  State |= sfShadow;
}

TPalette TMenuBox::GetPalette() const { return "\x02\x03\x04\x05\x06\x07"; }

TRect TMenuBox::BoundsFor(const TMenu& menu, TPoint origin, const TRect& limits) {
  int width = 10;
  for (const TMenuItem& item : menu.Items) {
    int w = CStrLen(item.Name) + 6;
    if (!item.KeyText.empty()) w += static_cast<int>(item.KeyText.size()) + 2;
    if (item.SubMenu) w += 2;
    width = std::max(width, w);
  }
  const int height = static_cast<int>(menu.Items.size()) + 2;
  TRect r(origin, {origin.X + width, origin.Y + height});
  if (r.B.X > limits.B.X) r.Move(limits.B.X - r.B.X, 0);
  if (r.A.X < limits.A.X) r.Move(limits.A.X - r.A.X, 0);
  if (r.B.Y > limits.B.Y) r.Move(0, limits.B.Y - r.B.Y);
  if (r.A.Y < limits.A.Y) r.Move(0, limits.A.Y - r.A.Y);
  return r;
}

int TMenuBox::ItemAt(TPoint local) const {
  const int index = local.Y - 1;
  if (local.X < 1 || local.X >= Size.X - 1 || index < 0 || index >= static_cast<int>(Menu->Items.size()))
    return -1;
  return Menu->Items[static_cast<std::size_t>(index)].IsSeparator() ? -1 : index;
}

void TMenuBox::Draw() {
  const std::uint8_t frame = MapColor(1);
  TDrawBuffer top(Size.X);
  top.MoveChar(0, kHorizontal, frame, Size.X);
  top.PutChar(0, kTopLeft);
  top.PutChar(Size.X - 1, kTopRight);
  WriteLine(0, 0, Size.X, 1, top);
  int y = 1;
  for (std::size_t i = 0; i < Menu->Items.size(); ++i, ++y) {
    const TMenuItem& item = Menu->Items[i];
    TDrawBuffer b(Size.X);
    if (item.IsSeparator()) {
      b.MoveChar(0, kHorizontal, frame, Size.X);
      b.PutChar(0, kTeeLeft);
      b.PutChar(Size.X - 1, kTeeRight);
    } else {
      const bool selected = static_cast<int>(i) == Selected;
      const int base = selected ? 4 : 1;
      const std::uint16_t colour = item.Disabled
                                       ? GetColor(static_cast<std::uint16_t>(((base + 1) << 8) | (base + 1)))
                                       : GetColor(static_cast<std::uint16_t>(((base + 2) << 8) | base));
      b.MoveChar(0, ' ', frame, Size.X);
      b.MoveChar(1, ' ', static_cast<std::uint8_t>(colour & 0xFF), Size.X - 2);
      b.MoveCStr(3, item.Name, colour);
      if (!item.KeyText.empty())
        b.MoveStr(Size.X - 3 - static_cast<int>(item.KeyText.size()), item.KeyText,
                  static_cast<std::uint8_t>(colour & 0xFF));
      if (item.SubMenu) b.PutChar(Size.X - 3, kSubMenuMark);
      b.PutChar(0, kVertical);
      b.PutAttribute(0, frame);
      b.PutChar(Size.X - 1, kVertical);
      b.PutAttribute(Size.X - 1, frame);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  TDrawBuffer bottom(Size.X);
  bottom.MoveChar(0, kHorizontal, frame, Size.X);
  bottom.PutChar(0, kBottomLeft);
  bottom.PutChar(Size.X - 1, kBottomRight);
  WriteLine(0, Size.Y - 1, Size.X, 1, bottom);
}

}  // namespace ui
