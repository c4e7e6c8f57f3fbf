#include "platform/headless_display.h"

namespace platform {

HeadlessDisplay::HeadlessDisplay(int width, int height, bool colours)
    : shown_(width, height), colours_(colours) {}

void HeadlessDisplay::Present(const ScreenBuffer& screen) {
  if (screen.Width() == shown_.Width() && screen.Height() == shown_.Height()) {
    shown_ = screen;
  } else {
    for (int y = 0; y < shown_.Height(); ++y)
      for (int x = 0; x < shown_.Width(); ++x) shown_.Put(x, y, screen.At(x, y));
  }
  ++presents_;
}

void HeadlessDisplay::SetCursor(int x, int y, CursorShape shape) {
  cursorX_ = x;
  cursorY_ = y;
  cursor_ = shape;
}

}  // namespace platform
