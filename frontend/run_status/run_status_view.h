#pragma once
// The run status on the right of the menu line: the start address, the stop
// address and the machine cycles counted so far; "8052" at its left when the
// simulator runs with its on-chip peripherals, "Past" instead while the
// debugger stands at an earlier point of a recorded run.
#include <functional>
#include <string>

#include "ui/view.h"

namespace frontend {

class TRunStatusView : public ui::TView {
 public:
  using ui::TView::TView;
  void Draw() override;

  // Set where a run is recorded: whether the target stands in its past.
  std::function<bool()> InPast;
};

// The line the view shows, e.g. "   Start=0000  Stop=0123  mkS=42       ",
// or "8052 Start=0000 Stop=0123 mkS=42       " with the peripherals, or
// "Past Start=0000 Stop=0123 mkS=42       " in the past.
std::string RunStatusText(bool past = false);

}  // namespace frontend
