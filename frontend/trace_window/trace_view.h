#pragma once
// The picture of the target's trace ring: four channels (entry bits 7, 5,
// 4, 6) as two-row waveforms with their markers (bits 3, 1, 0, 2), one
// column per entry, coloured by bits 8-10 and by bit 15 (new or seen), and
// the legend of the eight colours below them. The horizontal offset decides
// the entries shown: column c shows slot (Delta.X + c + 1) AND 3FFh. The
// view's scroll bar only carries that offset and stays hidden.
#include <cstdint>

#include "ui/scroller.h"

namespace frontend {

// The absolute attribute of a column whose entry is entry.
std::uint8_t TraceAttribute(std::uint16_t entry);

class TTraceView : public ui::TScroller {
 public:
  TTraceView(const ui::TRect& bounds, ui::TScrollBar* hScrollBar);
  explicit TTraceView(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;

  void Draw() override;
  void ChangeBounds(const ui::TRect& bounds) override;
  void SetState(std::uint16_t flags, bool enable) override;

  // Fetches the trace from the target and shows its newest entries, the
  // newest in the rightmost column.
  void Reload();

 private:
  void KeepLimitCoveringTheRing();
};

}  // namespace frontend
