#include "frontend/peripherals_window/peripherals_window.h"

#include "frontend/peripherals_window/peripherals_view.h"
#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "ui/group.h"
#include "ui/scroll_bar.h"

namespace frontend {

namespace {

// The whole text in the common case (timer 0 and the serial clock not
// split) on an 80x25 screen.
constexpr int kWidth = 80;
constexpr int kHeight = 21;

}  // namespace

TPeripheralsWindow::TPeripheralsWindow()
    : ui::TWindow(ui::TRect(0, 0, kWidth, kHeight), "Peripherals", ui::wnNoNumber) {
  HelpCtx = hcPeripheralsWindow;
  ui::TScrollBar* bar = StandardScrollBar(ui::sbVertical | ui::sbHandleKeyboard);
  ui::TRect interior = GetExtent();
  interior.Grow(-1, -1);
  View = new TPeripheralsView(interior, bar);
  View->HelpCtx = hcPeripheralsWindow;
  Insert(View);
}

TPeripheralsWindow::TPeripheralsWindow(ui::TInStream& in) : ui::TWindow(in) {
  View = in.ReadChildReference<TPeripheralsView>(Subviews());
  if (in.Ok() && View == nullptr) in.DataError();
}

std::uint16_t TPeripheralsWindow::StreamTypeId() const { return kPeripheralsWindowTypeId; }

void TPeripheralsWindow::Write(ui::TOutStream& out) const {
  ui::TWindow::Write(out);
  out.WriteChildReference(Subviews(), View);
}

void TPeripheralsWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evCommand && IsCloseCommandFor(*this, event)) {
    Hide();
    ClearEvent(event);
    return;
  }
  ui::TWindow::HandleEvent(event);
  if (event.What == ui::evBroadcast && GetState(ui::sfVisible) &&
      (event.Message.Command == cmRefreshAll || event.Message.Command == cmUpdateViews))
    View->Refresh();
}

TPeripheralsWindow* FindPeripheralsWindow(const ui::TGroup& desktop) {
  for (ui::TView* view : desktop.Subviews())
    if (auto* window = dynamic_cast<TPeripheralsWindow*>(view)) return window;
  return nullptr;
}

}  // namespace frontend
