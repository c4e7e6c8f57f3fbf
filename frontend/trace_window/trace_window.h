#pragma once
// The "Trace Buffer" window over the desktop's top 15 rows. Closing hides
// it; Ctrl-F9 clears the target's trace; refresh broadcasts reload it only
// while it is visible and another window is active, so that a trace being
// looked at stays as it is.
#include "ui/window.h"

namespace frontend {

class TTraceView;

class TTraceWindow : public ui::TWindow {
 public:
  TTraceWindow();
  // Becomes the application's TraceWindow.
  explicit TTraceWindow(ui::TInStream& in);
  ~TTraceWindow() override;
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void HandleEvent(ui::TEvent& event) override;
  void Reload();

  TTraceView* View = nullptr;
};

}  // namespace frontend
