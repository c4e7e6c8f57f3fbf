#pragma once
// Where a ScreenBuffer is shown: the terminal, or the headless display of tests.
#include "platform/screen_buffer.h"

namespace platform {

enum class CursorShape { Hidden, Underline, Block };

class Display {
 public:
  virtual ~Display() = default;
  // Current size in cells; a terminal's may change between calls (resize).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows the buffer; only cells that changed since the last call are sent.
  virtual void Present(const ScreenBuffer& screen) = 0;
  virtual void SetCursor(int x, int y, CursorShape shape) = 0;
  // False on a monochrome terminal: callers choose their monochrome colours.
  virtual bool HasColours() const = 0;
};

}  // namespace platform
