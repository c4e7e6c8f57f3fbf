#include "ui/help_viewer.h"

#include <algorithm>

#include "platform/key_codes.h"

namespace ui {

namespace keys = platform::keys;

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         THelpFile& file, std::uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), file_(file) {
  Options |= ofSelectable;
  GrowMode = gfGrowHiX | gfGrowHiY;
  ShowTopic(context);
}

// Entries: text, cross-reference, selected cross-reference.
TPalette THelpViewer::GetPalette() const { return "\x06\x07\x08"; }

void THelpViewer::ShowTopic(std::uint16_t context) {
  context_ = context;
  topic_ = file_.GetTopic(context);
  int width = 0;
  for (const std::string& line : topic_.lines) width = std::max(width, static_cast<int>(line.size()));
  SetLimit(width + 1, static_cast<int>(topic_.lines.size()));
  ScrollTo(0, 0);
  selected_ = topic_.crossReferences.empty() ? -1 : 0;
  DrawView();
}

void THelpViewer::ChangeBounds(const TRect& bounds) { TScroller::ChangeBounds(bounds); }

void THelpViewer::Draw() {
  const std::uint8_t normal = MapColor(1);
  const std::uint8_t keyword = MapColor(2);
  const std::uint8_t chosen = MapColor(3);
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', normal, Size.X);
    const int line = row + Delta.Y;
    if (line >= 0 && line < static_cast<int>(topic_.lines.size())) {
      const std::string& text = topic_.lines[static_cast<std::size_t>(line)];
      if (Delta.X < static_cast<int>(text.size()))
        b.MoveStr(0, std::string_view(text).substr(static_cast<std::size_t>(Delta.X)), normal);
      for (std::size_t i = 0; i < topic_.crossReferences.size(); ++i) {
        const THelpCrossReference& ref = topic_.crossReferences[i];
        if (ref.line != line) continue;
        const std::uint8_t colour = static_cast<int>(i) == selected_ ? chosen : keyword;
        for (int k = 0; k < ref.length; ++k) b.PutAttribute(ref.column + k - Delta.X, colour);
      }
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

void THelpViewer::SelectReference(int index) {
  const int n = static_cast<int>(topic_.crossReferences.size());
  if (n == 0) return;
  selected_ = (index % n + n) % n;
  const THelpCrossReference& ref = topic_.crossReferences[static_cast<std::size_t>(selected_)];
  int x = Delta.X, y = Delta.Y;
  if (ref.line < y || ref.line >= y + Size.Y) y = ref.line;
  if (ref.column < x || ref.column + ref.length > x + Size.X) x = std::max(0, ref.column - 2);
  ScrollTo(x, y);
  DrawView();
}

void THelpViewer::Follow(int index) {
  if (index < 0 || index >= static_cast<int>(topic_.crossReferences.size())) return;
  back_.push_back(context_);
  ShowTopic(topic_.crossReferences[static_cast<std::size_t>(index)].context);
}

int THelpViewer::ReferenceAt(TPoint local) const {
  const int line = local.Y + Delta.Y;
  const int column = local.X + Delta.X;
  for (std::size_t i = 0; i < topic_.crossReferences.size(); ++i) {
    const THelpCrossReference& ref = topic_.crossReferences[i];
    if (ref.line == line && column >= ref.column && column < ref.column + ref.length) return static_cast<int>(i);
  }
  return -1;
}

void THelpViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  if (event.What == evMouseDown) {
    const int index = ReferenceAt(MakeLocal(event.Mouse.Where));
    if (index >= 0) {
      selected_ = index;
      Follow(index);
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case keys::kTab: SelectReference(selected_ + 1); break;
      case keys::kShiftTab: SelectReference(selected_ - 1); break;
      case keys::kEnter: Follow(selected_); break;
      case keys::kBackspace:
        if (!back_.empty()) {
          const std::uint16_t previous = back_.back();
          back_.pop_back();
          ShowTopic(previous);
        }
        break;
      default: return;
    }
    ClearEvent(event);
  }
}

}  // namespace ui
