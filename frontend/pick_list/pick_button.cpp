#include "frontend/pick_list/pick_button.h"

#include <cstring>
#include <memory>

#include "frontend/pick_list/pick_list_box.h"
#include "frontend/pick_list/pick_window.h"
#include "platform/key_codes.h"
#include "ui/group.h"
#include "ui/input_line.h"

namespace frontend {

namespace {
constexpr std::uint8_t kRightHalfBlock = 0xDE;
constexpr std::uint8_t kLeftHalfBlock = 0xDD;
constexpr std::uint8_t kDownArrow = 0x19;
}  // namespace

TPickButton::TPickButton(const ui::TRect& bounds, ui::TInputLine* link)
    : ui::TView(bounds), OpenKey(platform::keys::kDown), ArrowChar(kDownArrow), Link(link) {
  Options |= ui::ofPreProcess;
  EventMask |= ui::evBroadcast;
}

// The history-button entries of the dialog's palette: sides, arrow.
ui::TPalette TPickButton::GetPalette() const { return "\x16\x17"; }

void TPickButton::Draw() {
  ui::TDrawBuffer b(Size.X);
  const std::uint8_t sides = MapColor(1);
  if (Size.X == 1) {
    b.MoveChar(0, ArrowChar, sides, 1);
  } else {
    b.MoveChar(0, ' ', sides, Size.X);
    b.PutChar(0, kRightHalfBlock);
    b.MoveChar(1, ArrowChar, MapColor(2), 1);
    b.PutChar(2, kLeftHalfBlock);
  }
  WriteLine(0, 0, Size.X, 1, b);
}

void TPickButton::GetData(void* record) { std::memcpy(record, &List, sizeof List); }

void TPickButton::SetData(const void* record) { std::memcpy(&List, record, sizeof List); }

void TPickButton::HandleEvent(ui::TEvent& event) {
  ui::TView::HandleEvent(event);
  if (Link == nullptr || Owner == nullptr) return;
  if (event.What == ui::evMouseDown) {
    Link->Focus();
    ClearEvent(event);
    OpenList();
  } else if (event.What == ui::evKeyDown && Owner->Current == Link &&
             event.KeyDown.KeyCode == OpenKey) {
    ClearEvent(event);
    OpenList();
  }
}

void TPickButton::OpenList() {
  if (Link == nullptr || Owner == nullptr) return;
  const int count = List ? List->Count() : 0;
  auto window = std::make_unique<TPickWindow>(
      PickWindowBounds(Link->GetBounds(), count, Owner->Size.Y), List);
  if (List != nullptr) {
    const ui::SearchResult exact = List->Search(Link->Text());
    window->ListBox->FocusItemNum(exact.found ? exact.index : 0);
  }
  const bool picked = Owner->ExecView(window.get()) == ui::cmOK;
  if (picked && count > 0) {
    Link->SetText(window->ListBox->GetText(window->ListBox->Focused, Link->MaxLen));
    Link->SelectAll(false);
    Link->DrawView();
  }
}

}  // namespace frontend
