#include "frontend/memory_window/offset_dialog.h"

#include <string>

#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/static_text.h"

namespace frontend {

namespace {
constexpr std::uint16_t kOffsetGrain = 0xFF80;  // windows show whole 80h blocks
constexpr std::size_t kDigits = 4;
}  // namespace

std::uint16_t OffsetFromText(std::string_view text) {
  std::string digits = mcs51::UpperCase(text.substr(0, kDigits));
  digits.insert(0, kDigits - digits.size(), '0');
  return mcs51::HexWord(digits) & kOffsetGrain;
}

std::optional<std::uint16_t> RunOffsetDialog(std::uint16_t current) {
  if (ui::TApplication::DeskTop == nullptr) return std::nullopt;
  auto* dialog = new ui::TDialog(ui::TRect(10, 2, 22, 5), "");
  dialog->Palette = ui::dpBlueDialog;
  auto* input = new ui::TInputLine(ui::TRect(1, 1, 8, 2), 8);
  dialog->Insert(input);
  dialog->Insert(new ui::TStaticText(ui::TRect(8, 1, 11, 2), "HEX"));
  // Enter confirms through the default button, which need not be seen.
  auto* ok = new ui::TButton(ui::TRect(1, 1, 11, 3), "O~K~", ui::cmOK, ui::bfDefault);
  dialog->Insert(ok);
  ok->Hide();
  input->SetText(mcs51::HexWordText(current));
  input->Select();
  const ui::TCommand result = ui::TApplication::DeskTop->ExecView(dialog);
  const std::string typed = input->Text();
  delete dialog;
  if (result == ui::cmCancel) return std::nullopt;
  return OffsetFromText(typed);
}

}  // namespace frontend
