#include "frontend/trace_window/trace_window.h"

#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/trace_window/trace_view.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/scroll_bar.h"

namespace frontend {

namespace {

constexpr int kRows = 15;
constexpr int kBarFirstColumn = 18;

ui::TRect TopOfDesktop() {
  const int width = ui::TApplication::DeskTop ? ui::TApplication::DeskTop->Size.X : 80;
  return ui::TRect(0, 0, width, kRows);
}

}  // namespace

TTraceWindow::TTraceWindow() : ui::TWindow(TopOfDesktop(), "Trace Buffer", ui::wnNoNumber) {
  HelpCtx = hcTraceWindow;
  auto* bar = new ui::TScrollBar(ui::TRect(kBarFirstColumn, Size.Y - 1, Size.X - 3, Size.Y));
  bar->Options |= ui::ofPostProcess;
  bar->GrowMode = ui::gfGrowLoY | ui::gfGrowHiX | ui::gfGrowHiY;
  Insert(bar);
  bar->Hide();
  ui::TRect interior = GetExtent();
  interior.Grow(-1, -1);
  View = new TTraceView(interior, bar);
  View->HelpCtx = hcTraceWindow;
  Insert(View);
}

TTraceWindow::TTraceWindow(ui::TInStream& in) : ui::TWindow(in) {
  View = in.ReadChildReference<TTraceView>(Subviews());
  TraceWindow = this;
}

// The global reference never outlives its window.
TTraceWindow::~TTraceWindow() {
  if (TraceWindow == this) TraceWindow = nullptr;
}

std::uint16_t TTraceWindow::StreamTypeId() const { return kTraceWindowTypeId; }

void TTraceWindow::Write(ui::TOutStream& out) const {
  ui::TWindow::Write(out);
  out.WriteChildReference(Subviews(), View);
}

void TTraceWindow::Reload() {
  if (View != nullptr) View->Reload();
}

void TTraceWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evCommand) {
    if (IsCloseCommandFor(*this, event)) {
      Hide();
      ClearEvent(event);
      return;
    }
    if (event.Message.Command == cmClearTrace) {
      if (TargetPtr != nullptr) TargetPtr->ClearTrace();
      Reload();
      ClearEvent(event);
      return;
    }
  } else if (event.What == ui::evBroadcast &&
             (event.Message.Command == cmRefreshAll || event.Message.Command == cmUpdateViews)) {
    const bool active = Owner != nullptr && Owner->Current == this;
    if (GetState(ui::sfVisible) && !active) Reload();
  }
  ui::TWindow::HandleEvent(event);
}

}  // namespace frontend
