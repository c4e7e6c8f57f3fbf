/*
 * Edits one field in a loop that redraws it, waits for a key and changes a local copy of the text
 * and the cursor. The loop ends on Enter, Esc or an exit key that the field allows. The result
 * holds the edited text after Esc too, so a caller that wants to cancel must look at the exit and
 * keep its own old value.
 */
#include "textdbg/screen/line_editor.h"

#include "platform/key_codes.h"

namespace textdbg {

namespace keys = platform::keys;

void LineEditor::Draw(const EditField& field, const std::string& text, std::size_t cursor) {
  screen_.Write(field.row, field.column, text, field.textAttr);
  if (text.size() < field.maxLength)
    screen_.Write(field.row, field.column + static_cast<int>(text.size()),
                  std::string(field.maxLength - text.size(), ' '), field.restAttr);
  screen_.ShowCursor(field.row, field.column + static_cast<int>(cursor));
}

EditResult LineEditor::Edit(const EditField& field, std::string text) {
  if (text.size() > field.maxLength) text.resize(field.maxLength);
  std::size_t cursor = 0;
  for (;;) {
    Draw(field, text, cursor);
    const keys::KeyCode code = keys_.WaitKey().keyCode;
    const auto leave = [&](EditExit exit) {
      screen_.HideCursor();
      return EditResult{exit, text};
    };
    switch (code) {
      case keys::kEnter:
        return leave(EditExit::Enter);
      case keys::kEsc:
        return leave(EditExit::Escape);
      case keys::kLeft:
        if (cursor > 0) --cursor;
        continue;
      case keys::kRight:
        // The cursor may stand just after the text to append, but not past the field: with three
        // characters in a field of eight it reaches 3, with eight it stops at 7.
        if (cursor < text.size() && cursor + 1 < field.maxLength) ++cursor;
        continue;
      case keys::kHome:
        cursor = 0;
        continue;
      case keys::kEnd:
        cursor = std::min(text.size(), field.maxLength - 1);
        continue;
      case keys::kBackspace:
        if (cursor > 0) text.erase(--cursor, 1);
        continue;
      case keys::kDel:
        if (cursor < text.size()) text.erase(cursor, 1);
        continue;
      case keys::kUp:
      case keys::kDown:
        if (field.exitKeys & kExitOnUpDown)
          return leave(code == keys::kUp ? EditExit::Up : EditExit::Down);
        continue;
      default:
        break;
    }
    if (code == keys::F(9)) {
      if (field.exitKeys & kExitOnF9) return leave(EditExit::F9);
      continue;
    }
    const std::uint8_t ch = keys::CharCode(code);
    // Codes from 0x80 up pass, so letters of the upper code page can be typed.
    if (ch < 0x20 || ch == 0x7F) continue;
    if (cursor < text.size())
      text[cursor] = static_cast<char>(ch);
    else if (text.size() < field.maxLength)
      text += static_cast<char>(ch);
    // In a full field the cursor stays on the last cell: typing 5 and 6 at the end of 1234 in a
    // field of four gives 1235, then 1236.
    if (cursor + 1 < field.maxLength) ++cursor;
  }
}

}  // namespace textdbg
