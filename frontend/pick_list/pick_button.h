#pragma once
// The small button beside an input line of a dialog that drops down a list
// of texts (the caller's sorted list, never owned) and puts the one picked
// into the line. Down in the line or a click on the button opens it.
#include "ui/collections/string_collection.h"
#include "ui/view.h"

namespace ui {
class TInputLine;
}

namespace frontend {

class TPickButton : public ui::TView {
 public:
  // The dialog inserts the button right after its input line.
  TPickButton(const ui::TRect& bounds, ui::TInputLine* link);

  void Draw() override;
  void HandleEvent(ui::TEvent& event) override;
  ui::TPalette GetPalette() const override;

  // The button's place in the dialog's data record is the list reference.
  std::size_t DataSize() override { return sizeof(List); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  // Opens the list window modally in the owning dialog.
  void OpenList();

  std::uint16_t OpenKey;
  std::uint8_t ArrowChar;
  ui::TInputLine* Link;
  const ui::TStringCollection* List = nullptr;
};

}  // namespace frontend
