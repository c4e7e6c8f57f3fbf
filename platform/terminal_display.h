#pragma once
// The terminal as the PC screen, drawn with ncursesw: code page 866 as
// Unicode, PC attributes as terminal colours. Needs the curses screen that
// Terminal starts.
#include <array>
#include <cstdint>

#include "platform/display.h"

namespace platform {

class TerminalDisplay final : public Display {
 public:
  // How the terminal shows colours, chosen from its description.
  enum class ColourMode { Sixteen, Eight, Monochrome };

  TerminalDisplay();

  // Never below 80x25: a smaller terminal shows the top left of the screen.
  int Width() const override;
  int Height() const override;
  void Present(const ScreenBuffer& screen) override;
  void SetCursor(int x, int y, CursorShape shape) override;
  bool HasColours() const override { return mode_ != ColourMode::Monochrome; }

  // The terminal is now width x height cells (or was cleared while the
  // program was stopped): what was shown is drawn again at once, every cell.
  void OnResize(int width, int height);
  ColourMode Colours() const { return mode_; }

  // The terminal settings the display chose, in a word for the demo.
  const char* Description() const;

 private:
  struct Look {
    unsigned attributes;
    short pair;
  };
  void ChooseLooks();
  Look LookOf(std::uint8_t attribute) const;
  void DrawCell(int x, int y, Cell cell);
  void ApplyCursor();

  ColourMode mode_;
  bool unicode_;
  bool blinkAvailable_;
  bool brightBackgrounds_ = false;
  std::array<Look, 256> looks_{};
  std::array<unsigned, 256> asciiGlyphs_{};  // terminals without UTF-8
  ScreenBuffer shown_;
  bool redrawAll_ = true;
  int cursorX_ = 0;
  int cursorY_ = 0;
  CursorShape cursorShape_ = CursorShape::Hidden;
};

}  // namespace platform
