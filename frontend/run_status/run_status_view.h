#pragma once
// The run status on the right of the menu line: the start address, the stop
// address and the machine cycles counted so far; "8052" at its left when the
// simulator runs with its on-chip peripherals.
#include <string>

#include "ui/view.h"

namespace frontend {

class TRunStatusView : public ui::TView {
 public:
  using ui::TView::TView;
  void Draw() override;
};

// The line the view shows, e.g. "   Start=0000  Stop=0123  mkS=42       ",
// or "8052 Start=0000 Stop=0123 mkS=42       " with the peripherals.
std::string RunStatusText();

}  // namespace frontend
