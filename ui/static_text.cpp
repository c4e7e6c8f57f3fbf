#include "ui/static_text.h"

#include "ui/view_type_ids.h"

namespace ui {

TStaticText::TStaticText(const TRect& bounds, std::string text) : TView(bounds), Text(std::move(text)) {}

TStaticText::TStaticText(TInStream& in) : TView(in), Text(in.ReadString()) {}

std::uint16_t TStaticText::StreamTypeId() const { return kStaticTextTypeId; }

void TStaticText::Write(TOutStream& out) const {
  TView::Write(out);
  out.WriteString(Text);
}

TPalette TStaticText::GetPalette() const { return "\x06"; }

std::vector<std::string> LayOutText(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(kLineBreak, start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    const bool centre = !paragraph.empty() && paragraph[0] == kCentreMark;
    if (centre) paragraph.erase(0, 1);
    do {
      std::string line = paragraph;
      if (static_cast<int>(line.size()) > width) {
        std::size_t cut = paragraph.rfind(' ', static_cast<std::size_t>(width));
        if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(width);
        line = paragraph.substr(0, cut);
        paragraph.erase(0, cut);
        while (!paragraph.empty() && paragraph[0] == ' ') paragraph.erase(0, 1);
      } else {
        paragraph.clear();
      }
      if (centre) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        line.insert(0, static_cast<std::size_t>((width - static_cast<int>(line.size())) / 2), ' ');
      }
      lines.push_back(line);
    } while (!paragraph.empty());
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

void TStaticText::Draw() {
  const std::uint8_t colour = MapColor(1);
  std::vector<std::string> lines = LayOutText(GetText(), Size.X);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', colour, Size.X);
    if (y < static_cast<int>(lines.size())) b.MoveStr(0, lines[static_cast<std::size_t>(y)], colour);
    WriteLine(0, y, Size.X, 1, b);
  }
}

}  // namespace ui
