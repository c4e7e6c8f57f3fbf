#pragma once
// The "Perform" window: the target's eight performance counters as bars
// scaled to the largest counter, each with its decimal value below. The
// counters live in the target; drawing reads only what the last refresh
// fetched. Closing hides the window; Ctrl-F9 clears the counters.
#include <cstdint>
#include <string>

#include "ui/dialog.h"

namespace frontend {

// Bar length of a counter, 0 to 20; a negative counter has none.
int PerformBarLength(std::int32_t counter, std::int32_t largest);
// The bar row's 22 characters: digit, colon, then the bar over "│" and blanks.
std::string PerformBarText(int counterNumber, int barLength);
// "  " and the value left-aligned in exactly ten characters.
std::string PerformValueText(std::int32_t counter);

class TPerformWindow : public ui::TDialog {
 public:
  TPerformWindow();
  // Becomes the application's PerformWindow and refreshes itself.
  explicit TPerformWindow(ui::TInStream& in);
  ~TPerformWindow() override;
  std::uint16_t StreamTypeId() const override;

  void Draw() override;
  void HandleEvent(ui::TEvent& event) override;
  // Fetches the counters from the target, then draws if visible.
  void Refresh();
};

}  // namespace frontend
