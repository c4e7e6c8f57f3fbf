#include "ui/message_box.h"

#include <algorithm>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/static_text.h"

namespace ui {

namespace {

constexpr int kBoxWidth = 40;
constexpr int kTextMargin = 3;

const char* Title(std::uint16_t options) {
  switch (options & 0x03) {
    case mfError: return "Error";
    case mfInformation: return "Information";
    case mfConfirmation: return "Confirm";
    default: return "Warning";
  }
}

struct ButtonChoice {
  std::uint16_t flag;
  const char* title;
  TCommand command;
};
constexpr ButtonChoice kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

}  // namespace

TCommand MessageBoxRect(const TRect& bounds, const std::string& text, std::uint16_t options) {
  TApplication* app = TApplication::Running;
  if (!app || !TApplication::DeskTop) return cmCancel;
  auto* dialog = new TDialog(bounds, Title(options));
  const int textWidth = bounds.Width() - 2 * kTextMargin;
  dialog->Insert(new TStaticText(TRect(kTextMargin, 2, kTextMargin + textWidth, bounds.Height() - 4), text));
  std::vector<TButton*> buttons;
  int x = 0;
  for (const ButtonChoice& choice : kButtons)
    if (options & choice.flag) {
      auto* button = new TButton(TRect(0, 0, 10, 2), choice.title, choice.command, bfNormal);
      buttons.push_back(button);
      x += 12;
    }
  if (!buttons.empty()) {
    buttons.front()->Flags |= bfDefault;
    buttons.front()->AmDefault = true;
  }
  int left = (bounds.Width() - (x - 2)) / 2;
  for (TButton* button : buttons) {
    button->MoveTo(left, bounds.Height() - 3);
    dialog->Insert(button);
    left += 12;
  }
  if (!buttons.empty()) buttons.front()->Select();
  const TCommand result = TApplication::DeskTop->ExecView(dialog);
  delete dialog;
  return result;
}

TCommand MessageBox(const std::string& text, std::uint16_t options) {
  const int textWidth = kBoxWidth - 2 * kTextMargin;
  const int lines = std::max<int>(2, static_cast<int>(LayOutText(text, textWidth).size()));
  const int height = lines + 6;
  TRect r(0, 0, kBoxWidth, height);
  if (TApplication::DeskTop) {
    const TPoint d = TApplication::DeskTop->Size;
    r.Move((d.X - kBoxWidth) / 2, (d.Y - height) / 2);
  }
  return MessageBoxRect(r, text, options);
}

}  // namespace ui
