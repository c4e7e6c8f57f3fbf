#include "frontend/listing_window/listing_window.h"

#include "frontend/listing_window/listing_row.h"
#include "frontend/listing_window/listing_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/shared_by_windows/error_beep.h"
#include "mcs51/upper_case.h"
#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/scroll_bar.h"
#include "ui/status_line.h"

namespace frontend {

namespace keys = platform::keys;

namespace {

constexpr int kEditLength = 80;
constexpr int kFrameAddressColumn = 3;
constexpr int kFrameAddressWidth = 13;
constexpr int kHScrollBarLeft = 18;

// Entries 1-8: the grey window's (application 18h-1Fh); 9-18: application
// 20h; 19-25: the dialog input-line colours (application 32h-38h), which
// the edit line takes through entries 19-21.
constexpr char kListingWindowPalette[] =
    "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\x32\x33\x34\x35\x36\x37\x38";

ui::TScrollBar* HiddenBar(const ui::TRect& bounds, std::uint8_t growMode) {
  auto* bar = new ui::TScrollBar(bounds);
  bar->Options |= ui::ofPostProcess;
  bar->GrowMode = growMode;
  bar->State &= static_cast<std::uint16_t>(~ui::sfVisible);
  return bar;
}

void SendIns(ui::TView* view) {
  ui::TEvent ins = ui::TEvent::Key(keys::kIns);
  view->HandleEvent(ins);
}

}  // namespace

TListingWindow::TListingWindow(const ui::TRect& bounds, const std::string& fileName)
    : ui::TWindow(bounds, fileName, ui::wnNoNumber) {
  Palette = ui::wpGrayWindow;
  EditLine = new ui::TInputLine(ui::TRect(1, 1, Size.X - 1, 2), kEditLength);
  EditLine->HelpCtx = hcEditLine;
  SendIns(EditLine);
  Insert(EditLine);
  auto* hBar = HiddenBar(ui::TRect(kHScrollBarLeft, Size.Y - 1, Size.X - 2, Size.Y),
                         ui::gfGrowLoY | ui::gfGrowHiX | ui::gfGrowHiY);
  Insert(hBar);
  auto* vBar =
      HiddenBar(ui::TRect(Size.X - 1, 1, Size.X, Size.Y - 1), ui::gfGrowLoX | ui::gfGrowHiX | ui::gfGrowHiY);
  Insert(vBar);
  ui::TRect interior = GetExtent();
  interior.Grow(-1, -1);
  Viewer = new TListingView(interior, hBar, vBar, fileName);
  Viewer->HelpCtx = Viewer->BrowsingHelpCtx();
  Viewer->EditLine = EditLine;
  Insert(Viewer);
  BringToFront(EditLine);
  Viewer->Select();
}

TListingWindow::TListingWindow(ui::TInStream& in) : ui::TWindow(in) {
  WasActive = in.ReadByte() != 0;
  EditLine = in.ReadChildReference<ui::TInputLine>(Subviews());
  Viewer = in.ReadChildReference<TListingView>(Subviews());
  if (!in.Ok()) return;
  if (EditLine == nullptr || Viewer == nullptr) {
    in.DataError();
    return;
  }
  Viewer->EditLine = EditLine;
  // A window saved in the middle of an edit comes back browsing.
  Viewer->HelpCtx = Viewer->BrowsingHelpCtx();
  HelpCtx = hcListing;
  Viewer->Select();
}

std::uint16_t TListingWindow::StreamTypeId() const { return kListingWindowTypeId; }

void TListingWindow::Write(ui::TOutStream& out) const {
  ui::TWindow::Write(out);
  out.WriteByte(WasActive ? 1 : 0);
  out.WriteChildReference(Subviews(), EditLine);
  out.WriteChildReference(Subviews(), Viewer);
}

ui::TPalette TListingWindow::GetPalette() const {
  return ui::TPalette(kListingWindowPalette, sizeof kListingWindowPalette - 1);
}

// The edit line's state is settled before the window draws, since a change
// made while the screen is being painted is not painted until next time.
void TListingWindow::Draw() {
  const bool active = GetState(ui::sfActive);
  // Without lines there is nothing to edit, and the empty line would cover
  // the view's message.
  const bool editLineShown = active && Viewer->HasLines();
  if (editLineShown != EditLine->GetState(ui::sfVisible)) {
    if (editLineShown)
      EditLine->Show();
    else
      EditLine->Hide();
  }
  if (active && !WasActive) Viewer->Select();
  WasActive = active;
  ui::TWindow::Draw();
  if (active) DrawFrameAddress();
}

void TListingWindow::DrawFrameAddress() {
  const std::string text = ListingFrameText(*Viewer);
  if (text.empty()) return;
  ui::TDrawBuffer cells(kFrameAddressWidth);
  cells.MoveChar(0, ' ', kFrameAddressAttr, kFrameAddressWidth);
  cells.MoveStr(0, text, kFrameAddressAttr);
  WriteBuf(kFrameAddressColumn, Size.Y - 1, kFrameAddressWidth, 1, cells);
}

void TListingWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case keys::kTab:
        StartEdit();
        ClearEvent(event);
        break;
      case keys::kEnter:
        AcceptEdit();
        ClearEvent(event);
        break;
      case keys::kEsc:
        CancelEdit();
        ClearEvent(event);
        break;
      default: break;
    }
  }
  ui::TWindow::HandleEvent(event);
  if (event.What == ui::evBroadcast && event.Message.Command == cmRedrawListing) DrawView();
}

void TListingWindow::StartEdit() {
  if (Message(Viewer, ui::evCommand, cmCanEdit, nullptr) == nullptr) {
    Beep();
    return;
  }
  EditLine->Select();
  // The user types over the values from the start of the line.
  EditLine->SelectAll(false);
  SetMode(hcEditLine);
}

// Enter outside an edit writes nothing: the values shown were only read.
void TListingWindow::AcceptEdit() {
  if (!EditLine->GetState(ui::sfSelected)) return;
  std::string text = EditLine->Text();
  Message(Viewer, ui::evCommand, cmAccept, &text);
  EditLine->SetText(mcs51::UpperCase(EditLine->Text()));
  Message(ui::TApplication::DeskTop, ui::evBroadcast, cmUpdateViews, nullptr);
  Viewer->Select();
  SetMode(hcListing);
}

void TListingWindow::CancelEdit() {
  Viewer->Select();
  EditLine->DrawView();
  SetMode(hcListing);
}

void TListingWindow::SetMode(std::uint16_t helpCtx) {
  HelpCtx = helpCtx;
  if (ui::TApplication::StatusLine) ui::TApplication::StatusLine->Update();
}

}  // namespace frontend
