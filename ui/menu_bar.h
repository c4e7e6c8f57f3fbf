#pragma once
// The top line: the titles of the submenus. F10, Alt and a hot letter, or a
// mouse press open it; a key of any enabled item becomes that item's
// command, the first such item in menu order winning.
#include <vector>

#include "ui/menu.h"
#include "ui/view.h"

namespace ui {

class TMenuBox;

class TMenuBar : public TView {
 public:
  TMenuBar(const TRect& bounds, TMenu menu);
  ~TMenuBar() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  std::uint16_t GetHelpCtx() override;

  // The command of the first enabled item bound to keyCode, or 0.
  TCommand CommandForKey(std::uint16_t keyCode) const;
  // Runs the open menu until the user picks a command (returned) or leaves
  // it (0). start: the bar item to select; open: drop its box down.
  TCommand RunSession(int start, bool open, const TEvent* mouseDown = nullptr);
  void UpdateDisabled();

  TMenu Menu;

 private:
  struct Session;
  int ItemAtColumn(int x) const;
  int ItemColumn(int index) const;
  int FirstItem() const;

  int selected_ = -1;
  std::vector<TMenuBox*> boxes_;
};

}  // namespace ui
