#pragma once
// The Peripherals window's text, decoded from the target's SFRs on every
// refresh. A value that differs from what was shown at the last step (the
// last refresh after the program moved: another cycle count or PC) is drawn
// in the scroller's selected colour, so that after a step, an edit in the
// SFR window or a second refresh the same values stay marked.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/peripherals_window/peripheral_lines.h"
#include "ui/scroller.h"

namespace frontend {

class TPeripheralsView : public ui::TScroller {
 public:
  TPeripheralsView(const ui::TRect& bounds, ui::TScrollBar* vScrollBar);
  explicit TPeripheralsView(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;

  void Draw() override;
  // Decodes the target's SFRs again and redraws.
  void Refresh();
  const std::vector<TPeripheralLine>& Lines() const { return lines_; }

 private:
  using TStepMark = std::pair<std::int32_t, std::uint16_t>;  // CycleCount, PC

  std::vector<TPeripheralLine> lines_;
  std::vector<TPeripheralLine> atLastStep_;
  std::optional<TStepMark> shownStep_;
};

}  // namespace frontend
