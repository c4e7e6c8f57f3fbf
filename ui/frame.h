#pragma once
// The border of a window: title, number, close and zoom icons, resize
// corner; mouse presses on it move, resize, zoom or close the window.
#include "ui/view.h"

namespace ui {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TInStream& in) : TView(in) {}
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;

 private:
  bool TrackIcon(TEvent& event, int left, int right);
};

}  // namespace ui
