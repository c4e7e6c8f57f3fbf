#include "frontend/listing_window/text_search.h"

#include <memory>

#include "mcs51/upper_case.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/input_line.h"

namespace frontend {

namespace {
constexpr int kDialogWidth = 42;
constexpr int kDialogHeight = 3;
constexpr int kSearchTextLength = 32;
}  // namespace

std::optional<int> FindTextBelow(const std::vector<core::TListingLine>& lines, int cursor, std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string wanted = mcs51::UpperCase(text);
  for (std::size_t n = static_cast<std::size_t>(cursor + 1); n < lines.size(); ++n)
    if (mcs51::UpperCase(lines[n].Text).find(wanted) != std::string::npos) return static_cast<int>(n);
  return std::nullopt;
}

std::optional<std::string> AskSearchText() {
  auto dialog =
      std::make_unique<ui::TDialog>(ui::TRect(0, 0, kDialogWidth, kDialogHeight), "Search for Text");
  dialog->Options |= ui::ofCentered;
  auto* input = new ui::TInputLine(ui::TRect(2, 1, 40, 2), kSearchTextLength);
  dialog->Insert(input);
  // Enter anywhere in the dialog presses the default button, even unseen.
  dialog->Insert(new ui::TButton(ui::TRect(kDialogWidth, kDialogHeight, kDialogWidth + 1, kDialogHeight + 1),
                                 "", ui::cmOK, ui::bfDefault));
  input->Select();
  const ui::TCommand ended = ui::TApplication::DeskTop->ExecView(dialog.get());
  if (ended == ui::cmCancel) return std::nullopt;
  return input->Text();
}

}  // namespace frontend
