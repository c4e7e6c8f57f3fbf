#include "frontend/watches/add_watch_dialog.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "frontend/pick_list/pick_button.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/watches/c_watch_choice.h"
#include "frontend/watches/c_watch_program.h"
#include "frontend/watches/c_watch_symbols.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_window.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/message_box.h"

namespace frontend {

namespace {

constexpr int kWatchTextLength = 26;
constexpr int kCountLength = 2;

struct TFieldLayout {
  int row;
  const char* label;
  int labelWidth;
};

constexpr TFieldLayout kFields[5] = {
    {2, "~I~nRAM", 6}, {4, "~S~FR", 4},      {6, "~A~uxiliary RAM", 14},
    {8, "~B~it", 4},   {10, "SF~R~ Bit", 8},
};

// An input line, its pick button and its label.
void InsertField(ui::TDialog& dialog, const TFieldLayout& field) {
  auto* line = new ui::TInputLine(ui::TRect(3, field.row, 31, field.row + 1), kWatchTextLength);
  dialog.Insert(line);
  dialog.Insert(new TPickButton(ui::TRect(31, field.row, 34, field.row + 1), line));
  dialog.Insert(new ui::TLabel(ui::TRect(2, field.row - 1, 2 + field.labelWidth, field.row),
                               field.label, line));
}

std::string FieldText(const std::uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field + 1),
                     std::min<std::size_t>(field[0], kWatchTextLength));
}

void SendToWatchWindow(std::unique_ptr<TWatchItem> watch) {
  if (ui::TView::Message(WatchWindow, ui::evCommand, cmNewWatch, watch.get()) != nullptr)
    watch.release();
}

}  // namespace

ui::TDialog* NewAddWatchDialog() {
  auto* dialog = new ui::TDialog(ui::TRect(0, 0, 52, 13), "Add Watch");
  dialog->Options |= ui::ofCentered;
  dialog->Palette = ui::dpCyanDialog;
  dialog->HelpCtx = hcAddWatch;
  for (const TFieldLayout& field : kFields) InsertField(*dialog, field);
  auto* formats = new ui::TRadioButtons(
      ui::TRect(35, 2, 49, 9),
      {"Byte HEX", "Byte DEC", "Word HEX", "Word DEC", "Long HEX", "Long DEC", "ASCII"});
  formats->Options |= ui::ofFramed;
  dialog->Insert(formats);
  dialog->Insert(new ui::TLabel(ui::TRect(40, 1, 47, 2), "~F~ormat", formats));
  // Hidden: Enter confirms through the default-button mechanism.
  auto* ok = new ui::TButton(ui::TRect(39, 11, 49, 13), "O~K~", ui::cmOK, ui::bfDefault);
  dialog->Insert(ok);
  ok->Hide();
  auto* count = new ui::TInputLine(ui::TRect(44, 10, 48, 11), kCountLength);
  dialog->Insert(count);
  dialog->Insert(new ui::TLabel(ui::TRect(37, 10, 44, 11), "~C~ount=", count));
  return dialog;
}

TAddWatchRecord InitialAddWatchRecord(const TWatchPickLists& lists) {
  TAddWatchRecord record{};
  const ui::TStringCollection* fieldLists[5] = {&lists.InRam, &lists.Sfr, &lists.Auxiliary, &lists.Bit,
                                                &lists.SfrBit};
  for (int i = 0; i < 5; ++i) record.Fields[i].List = fieldLists[i];
  record.Format = 0;
  record.Count[0] = 2;
  record.Count[1] = '0';
  record.Count[2] = '1';
  return record;
}

std::uint8_t WatchCount(std::string_view countText) {
  while (!countText.empty() && countText.front() == ' ') countText.remove_prefix(1);
  if (!countText.empty() && countText.front() == '+') countText.remove_prefix(1);
  int value = 0;
  const auto [end, error] =
      std::from_chars(countText.data(), countText.data() + countText.size(), value);
  if (countText.empty() || error != std::errc() || end != countText.data() + countText.size())
    return 1;
  return static_cast<std::uint8_t>(value & 0xFF);
}

void ExecuteAddWatchDialog(const core::TMapSymbolSets& symbols, const std::shared_ptr<const core::TProgramRecords>& records) {
  ui::TApplication* app = ui::TApplication::Running;
  if (app == nullptr) return;
  const std::shared_ptr<const core::TProgramVariables> program =
      records && TargetPtr ? ProgramVariablesOf(*records) : nullptr;
  std::optional<core::TMapSymbolSets> withLocals;
  if (program) withLocals.emplace(WatchSymbolsNow(symbols, *program, *TargetPtr));
  const TWatchPickLists lists(withLocals ? *withLocals : symbols);
  TAddWatchRecord record = InitialAddWatchRecord(lists);
  if (app->ExecuteDialog(NewAddWatchDialog(), &record) == ui::cmCancel) return;
  const std::uint8_t count =
      WatchCount(std::string_view(reinterpret_cast<const char*>(record.Count + 1),
                                  std::min<std::size_t>(record.Count[0], kCountLength)));
  const std::uint16_t format = record.Format;  // copied out of the packed record
  for (const TAddWatchRecord::TField& field : record.Fields) {
    const std::string text = FieldText(field.Text);
    if (text.empty()) continue;
    if (!program) {
      SendToWatchWindow(std::make_unique<TWatchItem>(text, count, format));
      continue;
    }
    TWatchChoice choice = ChooseWatch(text, count, format, program, *withLocals, *TargetPtr);
    if (choice.Watch) SendToWatchWindow(std::move(choice.Watch));
    else ui::MessageBox(choice.Refusal, ui::mfError | ui::mfOKButton);
  }
}

}  // namespace frontend
