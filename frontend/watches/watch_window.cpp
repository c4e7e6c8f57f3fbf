#include "frontend/watches/watch_window.h"

#include <memory>

#include "frontend/shared_by_windows/bottom_rows.h"
#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_list.h"
#include "ui/scroll_bar.h"

namespace frontend {

namespace {

constexpr int kRows = 6;

}  // namespace

TWatchWindow::TWatchWindow() : ui::TWindow(BottomRowsOfDesktop(kRows), "Watches", ui::wnNoNumber) {
  ui::TScrollBar* bar = StandardScrollBar(ui::sbVertical | ui::sbHandleKeyboard);
  ui::TRect interior = GetExtent();
  interior.Grow(-1, -1);
  List = new TWatchList(interior, bar);
  Insert(List);
}

TWatchWindow::TWatchWindow(ui::TInStream& in) : ui::TWindow(in) {
  List = in.ReadChildReference<TWatchList>(Subviews());
  WatchWindow = this;
}

// The global reference never outlives its window.
TWatchWindow::~TWatchWindow() {
  if (WatchWindow == this) WatchWindow = nullptr;
}

std::uint16_t TWatchWindow::StreamTypeId() const { return kWatchWindowTypeId; }

void TWatchWindow::Write(ui::TOutStream& out) const {
  ui::TWindow::Write(out);
  out.WriteChildReference(Subviews(), List);
}

void TWatchWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evCommand) {
    if (IsCloseCommandFor(*this, event)) {
      Hide();
      ClearEvent(event);
      return;
    }
    if (event.Message.Command == cmNewWatch) {
      std::unique_ptr<TWatchItem> watch(static_cast<TWatchItem*>(event.Message.InfoPtr));
      if (!GetState(ui::sfVisible)) Show();
      if (List != nullptr) List->Append(std::move(watch));
      ClearEvent(event);
      return;
    }
  }
  ui::TWindow::HandleEvent(event);
}

}  // namespace frontend
