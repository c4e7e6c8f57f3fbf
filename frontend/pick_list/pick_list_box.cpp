#include "frontend/pick_list/pick_list_box.h"

#include "mcs51/upper_case.h"
#include "platform/key_codes.h"
#include "ui/group.h"

namespace frontend {

namespace keys = platform::keys;

bool MatchesSearchKey(const std::string& text, const std::string& key, int length) {
  const auto n = static_cast<std::size_t>(length);
  if (text.size() < n || key.size() < n) return false;
  return mcs51::UpperCase(std::string_view(text).substr(0, n)) ==
         mcs51::UpperCase(std::string_view(key).substr(0, n));
}

TPickListBox::TPickListBox(const ui::TRect& bounds, ui::TScrollBar* vScrollBar)
    : ui::TListBox(bounds, 1, vScrollBar) {}

void TPickListBox::SelectItem(int /*item*/) {
  if (Owner != nullptr) Owner->EndModal(ui::cmOK);
}

namespace {
bool IsMovingKey(std::uint16_t code) {
  switch (code) {
    case keys::kHome:
    case keys::kUp:
    case keys::kPgUp:
    case keys::kEnd:
    case keys::kDown:
    case keys::kPgDn:
    case keys::kCtrlPgUp:
    case keys::kCtrlPgDn: return true;
    default: return false;
  }
}
}  // namespace

void TPickListBox::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evKeyDown) {
    const std::uint16_t code = event.KeyDown.KeyCode;
    if (code == keys::kEsc) return;
    if (IsMovingKey(code)) SearchLength = 0;
    if (event.KeyDown.CharCode() == ' ') {
      ClearEvent(event);
      return;
    }
  }
  const int before = Focused;
  ui::TListBox::HandleEvent(event);
  if (Focused != before) SearchLength = 0;
  if (event.What != ui::evKeyDown) return;
  const std::uint8_t typed = event.KeyDown.CharCode();
  const bool shorten = event.KeyDown.KeyCode == keys::kLeft || typed == 0x08;
  if ((typed == 0 && !shorten) || List() == nullptr) return;
  Search(typed, shorten);
  ClearEvent(event);
}

std::string TPickListBox::FocusedText() {
  return Range > 0 ? GetText(Focused, 255) : std::string();
}

// The sorted list is ordered case-sensitively, so a binary search could pass
// over a text that differs from the key only in case; the first text in
// list order with the key as its prefix is the same one wherever the case
// agrees.
void TPickListBox::Search(std::uint8_t typed, bool shorten) {
  const std::string focused = FocusedText();
  const int saved = SearchLength;
  std::string key;
  if (shorten) {
    if (SearchLength == 0) return;
    --SearchLength;
    key = focused.substr(0, static_cast<std::size_t>(SearchLength));
  } else {
    key = focused.substr(0, static_cast<std::size_t>(SearchLength)) + static_cast<char>(typed);
    ++SearchLength;
  }
  const ui::TTextList& list = *List();
  for (int i = 0; i < list.Count(); ++i) {
    if (MatchesSearchKey(*list.At(i), key, SearchLength)) {
      if (i != Focused) FocusItem(i);
      return;
    }
  }
  SearchLength = saved;
}

}  // namespace frontend
