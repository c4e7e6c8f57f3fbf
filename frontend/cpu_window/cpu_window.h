#pragma once
// The CPU window: ACC, the PSW flags, R0-R7 of the selected bank, DPTR, B
// and SP as two-digit fields the user overwrites and writes back with Enter
// (cmAccept). Closing only hides it.
#include "ui/dialog.h"

namespace frontend {

class TCpuWindow : public ui::TDialog {
 public:
  TCpuWindow();
  explicit TCpuWindow(ui::TInStream& in);
  ~TCpuWindow() override;
  std::uint16_t StreamTypeId() const override;

  void HandleEvent(ui::TEvent& event) override;
  // Fills the fields from the target's registers.
  void LoadRegisters();
  // Writes the fields back to the target; R0-R7 only when the bank stayed.
  void WriteRegisters();

 private:
  void Build();
};

}  // namespace frontend
