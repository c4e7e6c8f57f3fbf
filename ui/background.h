#pragma once
// The desktop's background: a pattern character over the whole desktop.
#include "ui/view.h"

namespace ui {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, std::uint8_t pattern);
  explicit TBackground(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;
  void Draw() override;
  TPalette GetPalette() const override;

  std::uint8_t Pattern;
};

}  // namespace ui
