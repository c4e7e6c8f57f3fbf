#pragma once
// The "Peripherals" window: the timers, the serial port, the interrupts and
// the power state as the SFRs set them up, refreshed with the memory
// windows. It exists once the user opens it from the View menu; closing
// hides it.
#include "ui/window.h"

namespace ui {
class TGroup;
}

namespace frontend {

class TPeripheralsView;

class TPeripheralsWindow : public ui::TWindow {
 public:
  TPeripheralsWindow();
  explicit TPeripheralsWindow(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void HandleEvent(ui::TEvent& event) override;

  TPeripheralsView* View = nullptr;
};

// The window among the desktop's, or nullptr before the user opened it.
TPeripheralsWindow* FindPeripheralsWindow(const ui::TGroup& desktop);

}  // namespace frontend
