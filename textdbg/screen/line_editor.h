#pragma once
// The one-line editor of tarvik51's values, numbers and memory lines: the
// text is edited in overwrite mode in a field of the screen; Enter and Esc
// end it, and so may F9, Up and Down when the caller asks for them.
#include <cstdint>
#include <string>

#include "textdbg/screen/key_input.h"
#include "textdbg/screen/tarvik_display.h"

namespace textdbg {

enum class EditExit { Enter, Escape, F9, Up, Down };

enum EditExitKeys : std::uint8_t { kExitOnF9 = 1, kExitOnUpDown = 2 };

struct EditField {
  int row = 1;  // screen row
  int column = 1;
  std::size_t maxLength = 1;
  std::uint8_t textAttr = 0x07;
  std::uint8_t restAttr = 0x07;  // the field's cells after the text
  std::uint8_t exitKeys = 0;
};

struct EditResult {
  EditExit exit = EditExit::Escape;
  std::string text;
};

class LineEditor {
 public:
  LineEditor(TarvikDisplay& screen, KeyInput& keys) : screen_(screen), keys_(keys) {}
  EditResult Edit(const EditField& field, std::string text);

 private:
  void Draw(const EditField& field, const std::string& text, std::size_t cursor);

  TarvikDisplay& screen_;
  KeyInput& keys_;
};

}  // namespace textdbg
