#pragma once
// A listing window: the viewer of one module's listing, the edit line in
// which the user overwrites the cursor line's operand values, and two
// scroll bars. Tab opens the values for editing, Enter writes them to the
// target, Esc drops the edit. Closing the window disposes of it.
#include <string>

#include "ui/window.h"

namespace ui {
class TInputLine;
}

namespace frontend {

class TListingView;

class TListingWindow : public ui::TWindow {
 public:
  TListingWindow(const ui::TRect& bounds, const std::string& fileName);
  explicit TListingWindow(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(ui::TEvent& event) override;
  ui::TPalette GetPalette() const override;

  bool WasActive = false;
  ui::TInputLine* EditLine = nullptr;
  TListingView* Viewer = nullptr;

 private:
  void StartEdit();
  void AcceptEdit();
  void CancelEdit();
  void SetMode(std::uint16_t helpCtx);
  void DrawFrameAddress();
};

}  // namespace frontend
