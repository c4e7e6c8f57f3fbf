#include "ui/background.h"

#include "ui/view_type_ids.h"

namespace ui {

TBackground::TBackground(const TRect& bounds, std::uint8_t pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

TBackground::TBackground(TInStream& in) : TView(in), Pattern(in.ReadByte()) {}

std::uint16_t TBackground::StreamTypeId() const { return kBackgroundTypeId; }

void TBackground::Write(TOutStream& out) const {
  TView::Write(out);
  out.WriteByte(Pattern);
}

void TBackground::Draw() {
  TDrawBuffer b(Size.X);
  b.MoveChar(0, Pattern, MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const { return "\x01"; }

}  // namespace ui
