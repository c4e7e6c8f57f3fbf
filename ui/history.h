#pragma once
// The small button beside an input line that drops down the texts entered
// there before (its history list). Down in the input line opens it too;
// the line's text is recorded when it loses the focus or a button is pressed.
#include "ui/view.h"

namespace ui {

class TInputLine;

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, std::uint8_t historyId);
  explicit THistory(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  void RecordHistory();
  // Opens the list; the picked text goes into the input line.
  void Open();

  TInputLine* Link;
  std::uint8_t HistoryId;
};

}  // namespace ui
