#pragma once
// A scrolling view of fixed lines for the demonstration windows.
#include <string>
#include <vector>

#include "ui/scroller.h"

namespace demo {

class TDemoTextView : public ui::TScroller {
 public:
  TDemoTextView(const ui::TRect& bounds, ui::TScrollBar* h, ui::TScrollBar* v, std::vector<std::string> lines);
  void Draw() override;

 private:
  std::vector<std::string> lines_;
};

}  // namespace demo
