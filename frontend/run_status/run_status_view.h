#pragma once
// The run status on the right of the menu line: the start address, the stop
// address and the machine cycles counted so far.
#include <string>

#include "ui/view.h"

namespace frontend {

class TRunStatusView : public ui::TView {
 public:
  using ui::TView::TView;
  void Draw() override;
};

// The line the view shows, e.g. "   Start=0000  Stop=0123  mkS=42       ".
std::string RunStatusText();

}  // namespace frontend
