#include "frontend/serial_window/serial_window.h"

#include <algorithm>

#include "frontend/serial_window/serial_key.h"
#include "frontend/serial_window/serial_view.h"
#include "frontend/shared_by_windows/bottom_rows.h"
#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "target/target.h"
#include "ui/application.h"
#include "ui/scroll_bar.h"

namespace frontend {

namespace {

// At the bottom of the desktop the output stays in sight while a run
// started from a listing window goes on.
constexpr int kRows = 6;

}  // namespace

std::string SerialWindowTitle(const TSerialLine& line) {
  return line.ptyPath.empty() ? "Serial" : "Serial " + line.ptyPath;
}

TSerialWindow* FindSerialWindow(const ui::TGroup& group) {
  for (ui::TView* view : group.Subviews())
    if (auto* window = dynamic_cast<TSerialWindow*>(view)) return window;
  return nullptr;
}

TSerialWindow::TSerialWindow() : ui::TWindow(BottomRowsOfDesktop(kRows), "Serial", ui::wnNoNumber) {
  HelpCtx = hcSerialWindow;
  ui::TScrollBar* bar = StandardScrollBar(ui::sbVertical | ui::sbHandleKeyboard);
  ui::TRect interior = GetExtent();
  interior.Grow(-1, -1);
  View = new TSerialView(interior, bar);
  Insert(View);
  Connect({});
}

TSerialWindow::TSerialWindow(ui::TInStream& in) : ui::TWindow(in) {
  View = in.ReadChildReference<TSerialView>(Subviews());
  Connect({});
}

std::uint16_t TSerialWindow::StreamTypeId() const { return kSerialWindowTypeId; }

void TSerialWindow::Write(ui::TOutStream& out) const {
  ui::TWindow::Write(out);
  out.WriteChildReference(Subviews(), View);
}

void TSerialWindow::Connect(TSerialLine line) {
  line_ = std::move(line);
  Title = SerialWindowTitle(line_);
  if (View != nullptr) View->SetLineShown(line_.on);
  DrawView();
}

bool TSerialWindow::TakeOutput() {
  if (!line_.on || !line_.takeOutput || View == nullptr) return false;
  const std::vector<std::uint8_t> bytes = line_.takeOutput();
  View->Append(bytes);
  return !bytes.empty();
}

void TSerialWindow::ShowNewOutput() {
  if (TakeOutput() && Open() && ui::TApplication::Running != nullptr)
    ui::TApplication::Running->PresentView(*this);
}

bool TSerialWindow::QueueKey(std::uint16_t keyCode) {
  if (!line_.on || TargetPtr == nullptr) return false;
  const std::optional<std::uint8_t> byte = SerialByteOfKey(keyCode);
  if (!byte) return false;
  if (line_.queueInput)
    line_.queueInput(std::span(&*byte, 1));
  else
    TargetPtr->QueueSerialInput(std::span(&*byte, 1));
  return true;
}

bool TSerialWindow::TakeRunKey(const platform::InputEvent& key) {
  return key.kind == platform::EventKind::Key && Open() && QueueKey(key.keyCode);
}

void TSerialWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evKeyDown && QueueKey(event.KeyDown.KeyCode)) {
    ClearEvent(event);
    return;
  }
  if (event.What == ui::evCommand && IsCloseCommandFor(*this, event)) {
    Hide();
    ClearEvent(event);
    return;
  }
  if (event.What == ui::evBroadcast &&
      (event.Message.Command == cmUpdateViews || event.Message.Command == cmRefreshAll))
    TakeOutput();
  ui::TWindow::HandleEvent(event);
}

}  // namespace frontend
