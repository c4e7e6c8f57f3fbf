#pragma once
// A window for controls. Esc cancels, Enter presses the default button,
// and the commands OK, Cancel, Yes and No end it when it runs modally.
//
// Dialog palette entries (mapped to the grey, blue or cyan dialog's 32
// application entries):
//   1 frame passive   2 frame active    3 frame icon     4 scroll bar page
//   5 scroll bar controls               6 static text
//   7 label normal    8 label lit       9 label shortcut
//  10 button normal  11 button default 12 button selected 13 button disabled
//  14 button shortcut                  15 button shadow
//  16 cluster normal 17 cluster selected                  18 cluster shortcut
//  19 input normal   20 input active   21 input arrows
//  22 history arrow  23 history sides  24 history bar page 25 history bar controls
//  26 list normal    27 list focused   28 list selected   29 list divider
//  30 info pane      31 cluster disabled                  32 reserved
#include "ui/window.h"

namespace ui {

enum TDialogPalette : std::uint8_t { dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2 };

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string title);
  explicit TDialog(TInStream& in);
  std::uint16_t StreamTypeId() const override;

  void HandleEvent(TEvent& event) override;
  bool Valid(TCommand command) override;
  TPalette GetPalette() const override;
};

}  // namespace ui
