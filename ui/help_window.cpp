#include "ui/help_window.h"

#include "platform/key_codes.h"
#include "ui/help_viewer.h"
#include "ui/scroll_bar.h"

namespace ui {

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context)
    : TWindow(TRect(0, 0, 66, 18), "Help", wnNoNumber), file_(std::move(file)) {
  Options |= ofCentered;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  viewer_ = new THelpViewer(r, StandardScrollBar(sbHorizontal | sbHandleKeyboard),
                            StandardScrollBar(sbVertical | sbHandleKeyboard), *file_, context);
  Insert(viewer_);
}

THelpWindow::~THelpWindow() {
  // The viewer refers to the file; it goes first.
  Delete(viewer_);
}

// The eight help entries at the end of the application palette.
TPalette THelpWindow::GetPalette() const { return "\x80\x81\x82\x83\x84\x85\x86\x87"; }

void THelpWindow::HandleEvent(TEvent& event) {
  const bool closing =
      (event.What == evKeyDown && event.KeyDown.KeyCode == platform::keys::kEsc) ||
      (event.What == evCommand && (event.Message.Command == cmClose || event.Message.Command == cmCancel) &&
       (event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this));
  if (closing && GetState(sfModal)) {
    EndModal(cmClose);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

}  // namespace ui
