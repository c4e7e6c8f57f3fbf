#pragma once
// The Serial window's interior: the terminal picture of what the chip
// transmitted, its last rows in view unless the user scrolled back (the
// vertical scroll bar, PgUp/PgDn, the wheel), the terminal's cursor shown
// while the view is focused. Without a serial line it says so instead. The
// text is not stored with the desktop: a loaded view starts empty.
#include <cstdint>
#include <span>

#include "frontend/serial_window/terminal_text.h"
#include "ui/scroller.h"

namespace frontend {

class TSerialView : public ui::TScroller {
 public:
  TSerialView(const ui::TRect& bounds, ui::TScrollBar* vScrollBar);
  explicit TSerialView(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;

  void Draw() override;
  void ChangeBounds(const ui::TRect& bounds) override;
  void SetState(std::uint16_t flags, bool enable) override;

  // More bytes the chip sent; scrolls along while the last row is in view.
  void Append(std::span<const std::uint8_t> bytes);
  // The picture of these bytes alone, its last rows in view: what had come
  // by a point the debugger went back to.
  void Replace(std::span<const std::uint8_t> bytes);
  // Whether there is a line to show; without one the view draws the note.
  void SetLineShown(bool shown);

  const TTerminalText& Text() const { return text_; }

 private:
  int LastTopRow() const;
  void FitLimit();
  void PlaceCursor();

  TTerminalText text_;
  bool lineShown_ = true;
};

}  // namespace frontend
