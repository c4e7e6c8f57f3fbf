#include "tools/ui_demo/demo_text_view.h"

#include <algorithm>

namespace demo {

TDemoTextView::TDemoTextView(const ui::TRect& bounds, ui::TScrollBar* h, ui::TScrollBar* v,
                             std::vector<std::string> lines)
    : TScroller(bounds, h, v), lines_(std::move(lines)) {
  GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  int width = 0;
  for (const std::string& l : lines_) width = std::max(width, static_cast<int>(l.size()));
  SetLimit(width, static_cast<int>(lines_.size()));
}

void TDemoTextView::Draw() {
  const std::uint8_t colour = MapColor(1);
  for (int y = 0; y < Size.Y; ++y) {
    ui::TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', colour, Size.X);
    const int line = y + Delta.Y;
    if (line < static_cast<int>(lines_.size()) && Delta.X < static_cast<int>(lines_[static_cast<std::size_t>(line)].size()))
      b.MoveStr(0, std::string_view(lines_[static_cast<std::size_t>(line)]).substr(static_cast<std::size_t>(Delta.X)), colour);
    WriteLine(0, y, Size.X, 1, b);
  }
}

}  // namespace demo
