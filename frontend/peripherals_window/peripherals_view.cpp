#include "frontend/peripherals_window/peripherals_view.h"

#include <algorithm>

#include "frontend/peripherals_window/peripheral_decoder.h"
#include "frontend/peripherals_window/peripheral_registers.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "target/target.h"
#include "ui/draw_buffer.h"

namespace frontend {

namespace {

constexpr std::uint16_t kNormalColor = 1;
constexpr std::uint16_t kChangedColor = 2;

int LongestLine(const std::vector<TPeripheralLine>& lines) {
  std::size_t longest = 0;
  for (const TPeripheralLine& line : lines) longest = std::max(longest, LineText(line).size());
  return static_cast<int>(longest);
}

}  // namespace

TPeripheralsView::TPeripheralsView(const ui::TRect& bounds, ui::TScrollBar* vScrollBar)
    : ui::TScroller(bounds, nullptr, vScrollBar) {
  GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  Refresh();
}

TPeripheralsView::TPeripheralsView(ui::TInStream& in) : ui::TScroller(in) {
  if (in.Ok()) Refresh();
}

std::uint16_t TPeripheralsView::StreamTypeId() const { return kPeripheralsViewTypeId; }

void TPeripheralsView::Refresh() {
  if (TargetPtr == nullptr) return;
  std::vector<TPeripheralLine> lines =
      DecodePeripherals(ReadPeripheralRegisters(*TargetPtr), ReadPeripheralClock(*TargetPtr));
  const TStepMark step{CycleCount, TargetPtr->PC};
  if (step != shownStep_) {
    atLastStep_ = std::move(lines_);
    shownStep_ = step;
  }
  MarkChangedValues(atLastStep_, lines);
  lines_ = std::move(lines);
  SetLimit(LongestLine(lines_), static_cast<int>(lines_.size()));
  DrawView();
}

void TPeripheralsView::Draw() {
  const auto normal = static_cast<std::uint8_t>(GetColor(kNormalColor));
  const auto changed = static_cast<std::uint8_t>(GetColor(kChangedColor));
  for (int y = 0; y < Size.Y; ++y) {
    ui::TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', normal, Size.X);
    const auto index = static_cast<std::size_t>(Delta.Y + y);
    if (index < lines_.size()) {
      int x = -Delta.X;
      for (const TPeripheralCell& cell : lines_[index]) {
        const int written = b.MoveStr(x, cell.text, normal);
        // The padding after a changed value keeps the normal colour.
        if (cell.changed) {
          const auto shown = static_cast<int>(cell.text.find_last_not_of(' ') + 1);
          for (int i = 0; i < shown; ++i) b.PutAttribute(x + i, changed);
        }
        x += written;
      }
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

}  // namespace frontend
