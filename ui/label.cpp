#include "ui/label.h"

#include <cctype>

#include "platform/key_codes.h"
#include "ui/group.h"
#include "ui/menu.h"
#include "ui/view_type_ids.h"

namespace ui {

bool IsHotKey(const TEvent& event, char hotLetter, bool plainLetterToo) {
  if (event.What != evKeyDown || hotLetter == 0) return false;
  const std::uint16_t key = event.KeyDown.KeyCode;
  if (hotLetter >= 'A' && hotLetter <= 'Z' && key == platform::keys::Alt(hotLetter)) return true;
  const char typed = static_cast<char>(std::toupper(event.KeyDown.CharCode()));
  return plainLetterToo && typed == hotLetter;
}

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TStaticText(bounds, std::move(text)), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

TLabel::TLabel(TInStream& in) : TStaticText(in), Link(nullptr) {
  in.ReadPeerReference(Link);
}

std::uint16_t TLabel::StreamTypeId() const { return kLabelTypeId; }

void TLabel::Write(TOutStream& out) const {
  TStaticText::Write(out);
  out.WritePeerReference(Link);
}

// Entries: normal, lit, shortcut.
TPalette TLabel::GetPalette() const { return "\x07\x08\x09\x09"; }

void TLabel::Draw() {
  const std::uint16_t colour = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b(Size.X);
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(colour & 0xFF), Size.X);
  b.MoveCStr(1, Text, colour);
  WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link && (Link->Options & ofSelectable)) Link->Focus();
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    const bool post = Owner && Owner->Phase == TPhase::PostProcess;
    if (IsHotKey(event, HotLetter(Text), post)) FocusLink(event);
  } else if (event.What == evBroadcast &&
             (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
    const bool lit = Link && Link->GetState(sfFocused);
    if (lit != Light) {
      Light = lit;
      DrawView();
    }
  }
}

}  // namespace ui
