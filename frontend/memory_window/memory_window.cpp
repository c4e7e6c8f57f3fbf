#include "frontend/memory_window/memory_window.h"

#include "frontend/memory_window/dump_line.h"
#include "frontend/memory_window/memory_space.h"
#include "frontend/memory_window/offset_dialog.h"
#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/shared_by_windows/error_beep.h"
#include "mcs51/hex_text.h"
#include "platform/cp866.h"
#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/message_box.h"
#include "ui/static_text.h"
#include "ui/status_line.h"

namespace frontend {

namespace keys = platform::keys;

namespace {

constexpr int kLineCount = 8;
constexpr std::uint16_t kLineInBlock = 0x7F;  // a line's place within the 80h block
constexpr int kEditLength = 54;
constexpr char kHeader[] = " Addr: 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F";

void ShowError(const char* utf8) {
  ui::MessageBox(platform::Utf8ToCp866(utf8), ui::mfError | ui::mfOKButton);
}

void BroadcastUpdate() {
  ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmUpdateViews, nullptr);
}

void SendIns(ui::TView* view) {
  ui::TEvent ins = ui::TEvent::Key(keys::kIns);
  view->HandleEvent(ins);
}

}  // namespace

ui::TWindow*& MemoryWindowRef(std::uint16_t kind) {
  switch (kind) {
    case kCodeMemory: return RomWindow;
    case kSfrMemory: return SfrWindow;
    case kInRamMemory: return InRamWindow;
    default: return AuxRamWindow;
  }
}

// All four windows open at the same place and lie over each other until
// the user moves them.
TMemoryWindow::TMemoryWindow(std::string title, std::uint16_t kind)
    : ui::TDialog(ui::TRect(23, 11, 79, 22), std::move(title)), Kind(kind & 7) {
  Palette = ui::dpBlueDialog;
  Flags = ui::wfMove | ui::wfGrow | ui::wfClose;
  GrowMode = ui::gfGrowAll | ui::gfGrowRel;
  HelpCtx = hcMemoryWindow;
  Build();
}

void TMemoryWindow::Build() {
  ListBox = new ui::TListBox(ui::TRect(1, 2, 55, 10), 1, nullptr);
  ListBox->GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  Insert(ListBox);
  auto* header = new ui::TStaticText(ui::TRect(1, 1, 55, 2), kHeader);
  header->GrowMode = ui::gfGrowHiX;
  Insert(header);
  EditLine = new ui::TInputLine(ui::TRect(1, 1, 56, 2), kEditLength);
  EditLine->GrowMode = ui::gfGrowHiX;
  EditLine->HelpCtx = hcMemoryEdit;
  Insert(EditLine);
  EditLine->Hide();
  FillLines();
  ListBox->Select();
}

TMemoryWindow::TMemoryWindow(ui::TInStream& in) : ui::TDialog(in) {
  ListBox = in.ReadChildReference<ui::TListBox>(Subviews());
  EditLine = in.ReadChildReference<ui::TInputLine>(Subviews());
  Kind = in.ReadWord();
  Offset = in.ReadWord();
  if (!in.Ok()) return;
  if (ListBox == nullptr || EditLine == nullptr || !IsMemorySpace(Kind)) {
    in.DataError();
    return;
  }
  Offset &= static_cast<std::uint16_t>(~kLineInBlock);
  // A window saved in the middle of an edit comes back browsing.
  EditLine->Hide();
  EditLine->SetState(ui::sfCursorIns, false);
  HelpCtx = hcMemoryWindow;
  const int focused = ListBox->Focused;
  FillLines();
  ListBox->FocusItemNum(focused);
  BecomeGlobalWindow();
}

TMemoryWindow::~TMemoryWindow() {
  ui::TWindow*& ref = MemoryWindowRef(Kind);
  if (ref == this) ref = nullptr;
  // lines_ goes before the inherited destructor deletes the list box, which
  // never looks at its list again.
}

std::uint16_t TMemoryWindow::StreamTypeId() const { return kMemoryWindowTypeId; }

void TMemoryWindow::Write(ui::TOutStream& out) const {
  ui::TDialog::Write(out);
  out.WriteChildReference(Subviews(), ListBox);
  out.WriteChildReference(Subviews(), EditLine);
  out.WriteWord(Kind);
  out.WriteWord(Offset);
}

void TMemoryWindow::BecomeGlobalWindow() { MemoryWindowRef(Kind) = this; }

// The lines are rebuilt from the target rather than taken from a stored
// list, so a damaged list in a desktop file cannot give a window with the
// wrong number of lines.
void TMemoryWindow::FillLines() {
  auto lines = std::make_unique<ui::TStringCollection>(128, 5);
  for (int i = 0; i < kLineCount; ++i)
    lines->Insert(DumpLine(Kind, static_cast<std::uint16_t>(Offset + 0x10 * i)));
  Lines = lines.get();
  ListBox->NewList(Lines);
  lines_ = std::move(lines);
}

void TMemoryWindow::Refresh() {
  for (int i = 0; i < Lines->Count(); ++i) {
    std::string* line = Lines->At(i);
    const std::uint16_t inBlock = mcs51::HexWord(*line) & kLineInBlock;
    *line = DumpLine(Kind, static_cast<std::uint16_t>(Offset + inBlock));
  }
  ListBox->DrawView();
}

bool TMemoryWindow::Editing() const { return EditLine->GetState(ui::sfVisible); }

void TMemoryWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evCommand) {
    if (IsCloseCommandFor(*this, event)) {
      if (Editing()) CloseEdit();
      Hide();
      ClearEvent(event);
    } else if (event.Message.Command == cmOffset) {
      ChangeOffset();
      ClearEvent(event);
    }
  } else if (event.What == ui::evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case keys::kTab:
        if (!Editing()) OpenEdit();
        ClearEvent(event);
        break;
      case keys::kEnter:
        if (Editing()) AcceptEdit();
        ClearEvent(event);
        break;
      case keys::kEsc:
        if (Editing()) CloseEdit();
        ClearEvent(event);
        break;
      default: break;
    }
  }
  ui::TDialog::HandleEvent(event);
  if (event.What == ui::evBroadcast && GetState(ui::sfVisible) &&
      (event.Message.Command == cmRefreshAll || event.Message.Command == cmUpdateViews))
    Refresh();
}

void TMemoryWindow::ChangeOffset() {
  if (std::optional<std::uint16_t> offset = RunOffsetDialog(Offset)) {
    Offset = *offset;
    BroadcastUpdate();
  }
}

void TMemoryWindow::OpenEdit() {
  if (Kind == kCodeMemory) {
    Beep();
    ShowError("\x03Не разрешено редактировать ПЗУ.\r\x03Используйте ассемблер.");
    return;
  }
  const std::string* line = Lines->At(ListBox->Focused);
  if (line == nullptr) return;
  EditLine->MoveTo(1, ListBox->Origin.Y + ListBox->Focused - ListBox->TopItem);
  EditLine->Show();
  EditLine->Select();
  EditLine->SetText(*line);
  // The user types over the digits from the start of the line.
  EditLine->SelectAll(false);
  SendIns(EditLine);
  SetMode(hcMemoryEdit);
}

void TMemoryWindow::AcceptEdit() {
  if (std::optional<TDumpEdit> edit = ParseDumpEdit(EditLine->Text())) {
    const std::optional<TDumpEdit> shown = ShownBeforeEdit();
    for (int i = 0; i < kDumpLineBytes; ++i) {
      const auto index = static_cast<std::size_t>(i);
      const bool unchanged = shown && shown->address == edit->address &&
                             shown->values[index] == edit->values[index];
      if (!unchanged)
        WriteMemory(Kind, static_cast<std::uint16_t>(edit->address + i), edit->values[index]);
    }
  } else {
    ShowError("\x03Неверный формат ввода.\r\x03..Повторите ввод.");
  }
  CloseEdit();
  BroadcastUpdate();
}

// An 8052's SFR write acts as a program's does (a byte for SBUF is sent, the
// line shows its receive buffer): there only the bytes the user changed are
// written, so editing P1 or SCON sends nothing. Elsewhere every byte is.
std::optional<TDumpEdit> TMemoryWindow::ShownBeforeEdit() const {
  if (Kind != kSfrMemory || !TargetPtr->PeripheralsOn()) return std::nullopt;
  const std::string* line = Lines->At(ListBox->Focused);
  return line ? ParseDumpEdit(*line) : std::nullopt;
}

void TMemoryWindow::CloseEdit() {
  SendIns(EditLine);
  EditLine->Hide();
  ListBox->Select();
  SetMode(hcMemoryWindow);
}

void TMemoryWindow::SetMode(std::uint16_t helpCtx) {
  HelpCtx = helpCtx;
  if (ui::TApplication::StatusLine) ui::TApplication::StatusLine->Update();
}

}  // namespace frontend
