#include "ui/dialog.h"

#include <string>

#include "platform/key_codes.h"
#include "ui/app_palette.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
std::string DialogPalette(unsigned char base) {
  std::string palette;
  for (int i = 0; i < 32; ++i) palette.push_back(static_cast<char>(base + i));
  return palette;
}
}  // namespace

TDialog::TDialog(const TRect& bounds, std::string title) : TWindow(bounds, std::move(title), wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
}

TDialog::TDialog(TInStream& in) : TWindow(in) {}

std::uint16_t TDialog::StreamTypeId() const { return kDialogTypeId; }

TPalette TDialog::GetPalette() const {
  static const std::string gray = DialogPalette(kGrayDialogBase);
  static const std::string blue = DialogPalette(kBlueDialogBase);
  static const std::string cyan = DialogPalette(kCyanDialogBase);
  switch (Palette) {
    case dpBlueDialog: return blue;
    case dpCyanDialog: return cyan;
    default: return gray;
  }
}

void TDialog::HandleEvent(TEvent& event) {
  namespace keys = platform::keys;
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyDown.KeyCode == keys::kEsc) {
        PutEvent(TEvent::Command(cmCancel));
        ClearEvent(event);
      } else if (event.KeyDown.KeyCode == keys::kEnter) {
        Message(this, evBroadcast, cmDefault, nullptr);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          if (GetState(sfModal)) {
            EndModal(event.Message.Command);
            ClearEvent(event);
          }
          break;
        default: break;
      }
      break;
    default: break;
  }
}

bool TDialog::Valid(TCommand command) { return command == cmCancel || TWindow::Valid(command); }

}  // namespace ui
