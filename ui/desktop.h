#pragma once
// The desktop: the area between menu bar and status line that holds the
// windows, over a background.
#include "ui/group.h"

namespace ui {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  explicit TDeskTop(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;
  void HandleEvent(TEvent& event) override;

  TBackground* Background = nullptr;
};

}  // namespace ui
