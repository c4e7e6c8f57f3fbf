#include "ui/history.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/list_box.h"
#include "ui/collections/string_collection.h"
#include "ui/scroll_bar.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {

constexpr std::uint8_t kHalfRight = 0xDE, kHalfLeft = 0xDD, kDownArrow = 0x19;

// The drop-down: a frameless list over the history texts; Enter or a
// double click picks, Esc leaves.
class THistoryWindow : public TDialog {
 public:
  THistoryWindow(const TRect& bounds, const std::vector<std::string>& entries)
      : TDialog(bounds, "") {
    Flags = wfClose;
    State &= static_cast<std::uint16_t>(~sfShadow);
    for (const std::string& e : entries) texts_.Insert(std::make_unique<std::string>(e));
    TRect r = GetExtent();
    r.Grow(-1, -1);
    auto* bar = new TScrollBar(TRect(r.B.X, r.A.Y, r.B.X + 1, r.B.Y));
    Insert(bar);
    list_ = new TListBox(r, 1, bar);
    list_->NewList(&texts_);
    Insert(list_);
    list_->Select();
  }
  TPalette GetPalette() const override { return {}; }
  std::string Picked() const { return list_->GetText(list_->Focused, 255); }
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected) {
      EndModal(cmOK);
      ClearEvent(event);
      return;
    }
    if (event.What == evKeyDown && event.KeyDown.KeyCode == platform::keys::kEnter) {
      EndModal(cmOK);
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
  }

 private:
  TStringList texts_;
  TListBox* list_ = nullptr;
};

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* link, std::uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

THistory::THistory(TInStream& in) : TView(in), Link(nullptr) {
  in.ReadPeerReference(Link);
  HistoryId = in.ReadByte();
}

std::uint16_t THistory::StreamTypeId() const { return kHistoryTypeId; }

void THistory::Write(TOutStream& out) const {
  TView::Write(out);
  out.WritePeerReference(Link);
  out.WriteByte(HistoryId);
}

// Entries: arrow, sides.
TPalette THistory::GetPalette() const { return "\x16\x17"; }

void THistory::Draw() {
  TDrawBuffer b(Size.X);
  b.MoveChar(0, ' ', MapColor(2), Size.X);
  b.PutChar(0, kHalfRight);
  b.MoveChar(1, kDownArrow, MapColor(1), 1);
  b.PutChar(2, kHalfLeft);
  WriteLine(0, 0, Size.X, 1, b);
}

void THistory::RecordHistory() {
  if (Link && TApplication::Running) TApplication::Running->History().Add(HistoryId, Link->Text());
}

void THistory::Open() {
  if (!Link || !Owner || !TApplication::Running) return;
  if (!Link->Focus()) return;
  RecordHistory();
  const auto& entries = TApplication::Running->History().Entries(HistoryId);
  TRect r = Link->GetBounds();
  r.A.X -= 1;
  r.B.X += 1;
  r.A.Y += 1;
  r.B.Y = r.A.Y + std::clamp(static_cast<int>(entries.size()), 1, 7) + 2;
  r.Intersect(Owner->GetExtent());
  if (r.Height() < 3) return;
  auto* window = new THistoryWindow(r, entries);
  if (Owner->ExecView(window) == cmOK && !entries.empty()) {
    Link->SetText(window->Picked());
    Link->DrawView();
  }
  delete window;
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    ClearEvent(event);
    Open();
  } else if (event.What == evKeyDown && Link && Link->GetState(sfFocused) &&
             event.KeyDown.KeyCode == platform::keys::kDown) {
    ClearEvent(event);
    Open();
  } else if (event.What == evBroadcast) {
    if ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
        event.Message.Command == cmRecordHistory)
      RecordHistory();
  }
}

}  // namespace ui
