#pragma once
// A framed drop-down list of a menu's items, shown while a menu is open.
#include "ui/menu.h"
#include "ui/view.h"

namespace ui {

class TMenuBox : public TView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu);

  void Draw() override;
  TPalette GetPalette() const override;
  // Bounds for menu's box with its top-left corner at origin, kept inside
  // limits.
  static TRect BoundsFor(const TMenu& menu, TPoint origin, const TRect& limits);
  // The item at local row y, or -1 for a separator or the frame.
  int ItemAt(TPoint local) const;

  TMenu* Menu;
  int Selected = -1;
};

}  // namespace ui
