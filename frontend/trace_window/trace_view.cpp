#include "frontend/trace_window/trace_view.h"

#include <algorithm>
#include <string>

#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "target/target.h"
#include "ui/scroll_bar.h"

namespace frontend {

namespace {

constexpr int kRingMask = 0x3FF;
constexpr int kLimitColumns = 1104;
constexpr int kLegendRow = 12;
constexpr std::uint16_t kNewEntry = 0x8000;
constexpr std::uint8_t kSeparatorAttribute = 0x19;

// Code page 866 box characters.
constexpr std::uint8_t kHorizontal = 0xC4;
constexpr std::uint8_t kUpperHalf = 0xDF;
constexpr std::uint8_t kLowerHalf = 0xDC;
constexpr std::uint8_t kDownRight = 0xBF;  // ┐
constexpr std::uint8_t kUpRight = 0xC0;    // └
constexpr std::uint8_t kDownLeft = 0xDA;   // ┌
constexpr std::uint8_t kUpLeft = 0xD9;     // ┘
constexpr std::uint8_t kLightShade = 0xB0;

struct TChannel {
  int levelBit;
  int markerBit;
  int firstRow;
};
constexpr TChannel kChannels[4] = {{7, 3, 0}, {5, 1, 3}, {4, 0, 6}, {6, 2, 9}};

// Background by bits 8-10; white on it for a new entry, light blue for a seen one.
constexpr std::uint8_t kBackgrounds[8] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x00};

std::uint16_t EntryAt(int slot) {
  return TargetPtr != nullptr ? TargetPtr->Trace[static_cast<std::size_t>(slot & kRingMask)] : 0;
}

bool Bit(std::uint16_t entry, int bit) { return (entry >> bit) & 1; }

// A level of 1 is drawn on the lower row, 0 on the upper; a change shows in
// the column of the first entry with the new level.
struct TWaveCell {
  std::uint8_t upper;
  std::uint8_t lower;
};
TWaveCell WaveCell(bool before, bool now, bool marked) {
  if (before && now) return {' ', marked ? kUpperHalf : kHorizontal};
  if (!before && !now) return {marked ? kLowerHalf : kHorizontal, ' '};
  if (now) return {kDownRight, kUpRight};
  return {kDownLeft, kUpLeft};
}

std::string Legend() {
  std::string text;
  for (int n = 0; n < 8; ++n) {
    text += static_cast<char>(kHorizontal);
    text += "Trace" + std::to_string(n);
    if (n < 7) text += "   ";
  }
  return text;
}

}  // namespace

std::uint8_t TraceAttribute(std::uint16_t entry) {
  const std::uint8_t foreground = (entry & kNewEntry) ? 0x0F : 0x09;
  return static_cast<std::uint8_t>(kBackgrounds[(entry >> 8) & 7] | foreground);
}

TTraceView::TTraceView(const ui::TRect& bounds, ui::TScrollBar* hScrollBar)
    : ui::TScroller(bounds, hScrollBar, nullptr) {
  GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  SetLimit(kLimitColumns, 0);
  KeepLimitCoveringTheRing();
}

TTraceView::TTraceView(ui::TInStream& in) : ui::TScroller(in) {}

std::uint16_t TTraceView::StreamTypeId() const { return kTraceViewerTypeId; }

// Every offset of the ring (0-3FFh) must stay reachable however wide the
// view is, or the newest entries could not be brought to its right edge.
void TTraceView::KeepLimitCoveringTheRing() {
  if (Limit.X < kRingMask + Size.X) SetLimit(kRingMask + Size.X, Limit.Y);
}

void TTraceView::ChangeBounds(const ui::TRect& bounds) {
  ui::TScroller::ChangeBounds(bounds);
  KeepLimitCoveringTheRing();
}

void TTraceView::SetState(std::uint16_t flags, bool enable) {
  ui::TScroller::SetState(flags, enable);
  if (HScrollBar != nullptr && HScrollBar->GetState(ui::sfVisible)) HScrollBar->Hide();
}

void TTraceView::Reload() {
  if (TargetPtr == nullptr) return;
  TargetPtr->ReadTrace();
  KeepLimitCoveringTheRing();
  ScrollTo((TargetPtr->TraceIndex - Size.X - 1) & kRingMask, 0);
}

void TTraceView::Draw() {
  ui::TDrawBuffer blank(Size.X);
  blank.MoveChar(0, ' ', MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, blank);
  for (const TChannel& channel : kChannels) {
    ui::TDrawBuffer upper(Size.X), lower(Size.X), separator(Size.X);
    separator.MoveChar(0, kLightShade, kSeparatorAttribute, Size.X);
    for (int c = 0; c < Size.X; ++c) {
      const int slot = Delta.X + c + 1;
      const std::uint16_t entry = EntryAt(slot);
      const TWaveCell cell = WaveCell(Bit(EntryAt(slot - 1), channel.levelBit),
                                      Bit(entry, channel.levelBit), Bit(entry, channel.markerBit));
      const std::uint8_t attribute = TraceAttribute(entry);
      upper.MoveChar(c, cell.upper, attribute, 1);
      lower.MoveChar(c, cell.lower, attribute, 1);
    }
    const ui::TDrawBuffer* rows[3] = {&upper, &lower, &separator};
    for (int i = 0; i < 3; ++i) {
      if (channel.firstRow + i < Size.Y) WriteLine(0, channel.firstRow + i, Size.X, 1, *rows[i]);
    }
  }
  if (kLegendRow < Size.Y) {
    const std::string legend = Legend();
    ui::TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', MapColor(1), Size.X);
    b.MoveStr(0, legend, MapColor(2));
    for (int n = 0; n < 8; ++n)
      b.PutAttribute(10 * n, TraceAttribute(static_cast<std::uint16_t>(kNewEntry | (n << 8))));
    WriteLine(0, kLegendRow, Size.X, 1, b);
  }
}

}  // namespace frontend
