#pragma once
// A one-line text editor of at most MaxLen characters. Ins toggles between
// insert and overwrite (block cursor); Shift with the cursor keys selects;
// typing replaces the selection. On getting the focus it selects all.
#include <string>

#include "ui/view.h"

namespace ui {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);
  explicit TInputLine(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  TPalette GetPalette() const override;

  // The data record: a length byte and MaxLen bytes.
  std::size_t DataSize() override { return static_cast<std::size_t>(MaxLen) + 1; }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  const std::string& Text() const { return Data; }
  // Sets the text (cut to MaxLen), cursor at its end, all selected.
  void SetText(std::string text);
  void SelectAll(bool enable);
  bool Overwrite() const { return GetState(sfCursorIns); }

  std::string Data;
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

 private:
  int Length() const { return static_cast<int>(Data.size()); }
  void DeleteSelection();
  void MoveCursor(int pos, bool extend);
  void TypeChar(char c);
  void KeepCursorInView();
  int anchor_ = 0;
};

}  // namespace ui
