#pragma once
// The caption of a control: its hot letter (~X~) or a click focuses the
// linked control, and it lights up while that control has the focus.
#include "ui/static_text.h"

namespace ui {

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string text, TView* link);
  explicit TLabel(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;

  TView* Link;
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
};

// True when event is the key of hot letter (Alt with it, or the letter alone
// while owner group is in post-processing).
bool IsHotKey(const TEvent& event, char hotLetter, bool plainLetterToo);

}  // namespace ui
