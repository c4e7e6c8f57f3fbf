#pragma once
// The list of a pick window. Typing searches incrementally: each character
// lengthens a prefix of the focused text and focuses the first text that
// begins with it, upper and lower case alike; Backspace and Left shorten the
// prefix; a character no text continues with is ignored. Space does
// nothing; a double click picks.
#include <string>

#include "ui/collections/string_collection.h"
#include "ui/list_box.h"

namespace frontend {

// Whether the first length characters of text and key are the same, upper
// and lower case alike; false when either is shorter than length.
bool MatchesSearchKey(const std::string& text, const std::string& key, int length);

class TPickListBox : public ui::TListBox {
 public:
  TPickListBox(const ui::TRect& bounds, ui::TScrollBar* vScrollBar);

  void HandleEvent(ui::TEvent& event) override;
  void SelectItem(int item) override;

  int SearchLength = 0;

 private:
  void Search(std::uint8_t typed, bool shorten);
  std::string FocusedText();
};

}  // namespace frontend
