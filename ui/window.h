#pragma once
// A framed window on the desktop: title, number, moving, resizing, zoom,
// close, shadow, and one of three palettes.
#include <string>

#include "ui/group.h"

namespace ui {

class TFrame;
class TScrollBar;

constexpr std::uint8_t wfMove = 0x01;
constexpr std::uint8_t wfGrow = 0x02;
constexpr std::uint8_t wfClose = 0x04;
constexpr std::uint8_t wfZoom = 0x08;

constexpr int wnNoNumber = 0;

enum TWindowPalette : std::uint8_t { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string title, int number);
  explicit TWindow(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  TPalette GetPalette() const override;
  // The frame fills the window's bounds before the interior is drawn.
  bool CoversBounds() const override;

  virtual void Close();
  virtual void Zoom();
  // A scroll bar on the right or bottom frame line (options: sbVertical or
  // sbHorizontal, with sbHandleKeyboard).
  TScrollBar* StandardScrollBar(std::uint16_t options);

  std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  std::string Title;
  int Number;
  TRect ZoomRect;
  std::uint8_t Palette = wpBlueWindow;
  TFrame* Frame = nullptr;

  static constexpr TPoint kMinSize{16, 6};
};

}  // namespace ui
