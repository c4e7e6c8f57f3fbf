#pragma once
// A display in memory: tests read back what a program showed.
#include "platform/display.h"

namespace platform {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(int width = 80, int height = 25, bool colours = true);

  int Width() const override { return shown_.Width(); }
  int Height() const override { return shown_.Height(); }
  void Present(const ScreenBuffer& screen) override;
  void SetCursor(int x, int y, CursorShape shape) override;
  bool HasColours() const override { return colours_; }

  // What the last Present showed, and how often it was called.
  const ScreenBuffer& Shown() const { return shown_; }
  int PresentCount() const { return presents_; }
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  CursorShape Cursor() const { return cursor_; }
  // Simulates a terminal resize; the program sees it through its input.
  void SetSize(int width, int height) { shown_.Resize(width, height); }

 private:
  ScreenBuffer shown_;
  bool colours_;
  int presents_ = 0;
  int cursorX_ = 0;
  int cursorY_ = 0;
  CursorShape cursor_ = CursorShape::Hidden;
};

}  // namespace platform
