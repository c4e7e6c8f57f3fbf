#include "frontend/cpu_window/cpu_window.h"

#include <string>

#include "frontend/cpu_window/register_record.h"
#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "mcs51/upper_case.h"
#include "platform/key_codes.h"
#include "ui/application.h"
#include "ui/cluster.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/static_text.h"

namespace frontend {

namespace {

constexpr char kFlagHeader[] = " CY     ac     f0     rs1    rs0    ov ...  p";

// A two-character field in overwrite mode.
ui::TInputLine* InsertField(ui::TGroup& group, int x, int y) {
  auto* field = new ui::TInputLine(ui::TRect(x, y, x + 4, y + 1), 2);
  group.Insert(field);
  ui::TEvent ins = ui::TEvent::Key(platform::keys::kIns);
  field->HandleEvent(ins);
  return field;
}

void InsertLabel(ui::TGroup& group, int x, int y, int width, const char* text, ui::TView* link) {
  group.Insert(new ui::TLabel(ui::TRect(x, y, x + width, y + 1), text, link));
}

std::string SfrText(std::uint16_t address) { return mcs51::HexByteText(TargetPtr->ReadSfr(address)); }

std::uint8_t FieldValue(const TRegisterText& text) { return mcs51::HexByte(mcs51::UpperCase(text.Text())); }

}  // namespace

TCpuWindow::TCpuWindow() : ui::TDialog(ui::TRect(29, 0, 80, 7), "CPU") {
  Palette = ui::dpBlueDialog;
  HelpCtx = hcCpuWindow;
  Build();
  ShownBank = 0;
  LoadRegisters();
}

// The insertion order is the Tab order and the order of RegisterRecord.
void TCpuWindow::Build() {
  ui::TInputLine* acc = InsertField(*this, 6, 1);
  InsertLabel(*this, 1, 1, 5, "ACC=", acc);
  auto* flags = new ui::TCheckBoxes(ui::TRect(2, 3, 49, 4),
                                    std::vector<std::string>(7, "."));
  Insert(flags);
  InsertLabel(*this, 37, 2, 4, "PSW", flags);
  for (int n = 0; n < 8; ++n) {
    ui::TInputLine* r = InsertField(*this, 2 + 6 * n, 5);
    const std::string name = "R" + std::to_string(n);
    InsertLabel(*this, 1 + 6 * n, 4, 3, name.c_str(), r);
  }
  InsertLabel(*this, 12, 1, 6, "DPTR=", InsertField(*this, 18, 1));
  InsertField(*this, 22, 1);
  InsertLabel(*this, 28, 1, 6, "Breg=", InsertField(*this, 34, 1));
  InsertLabel(*this, 41, 1, 4, "SP=", InsertField(*this, 45, 1));
  Insert(new ui::TStaticText(ui::TRect(2, 2, 49, 3), kFlagHeader));
  acc->Select();
}

TCpuWindow::TCpuWindow(ui::TInStream& in) : ui::TDialog(in) {
  if (!in.Ok()) return;
  // The fields exchange their data with RegisterRecord: a stored window of
  // another shape would read and write past it.
  if (DataSize() != sizeof(TRegisterRecord)) {
    in.DataError();
    return;
  }
  ShownBank = 0;
  CpuWindow = this;
  LoadRegisters();
}

TCpuWindow::~TCpuWindow() {
  if (CpuWindow == this) CpuWindow = nullptr;
}

std::uint16_t TCpuWindow::StreamTypeId() const { return kCpuWindowTypeId; }

void TCpuWindow::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evCommand) {
    if (IsCloseCommandFor(*this, event)) {
      Hide();
      ClearEvent(event);
    } else if (event.Message.Command == cmAccept) {
      WriteRegisters();
      Select();
      Message(ui::TApplication::DeskTop, ui::evBroadcast, cmUpdateViews, nullptr);
      ClearEvent(event);
    }
  }
  ui::TDialog::HandleEvent(event);
  if (event.What == ui::evBroadcast && GetState(ui::sfVisible) &&
      (event.Message.Command == cmRefreshAll || event.Message.Command == cmUpdateViews))
    LoadRegisters();
}

void TCpuWindow::LoadRegisters() {
  if (TargetPtr == nullptr) return;
  RegisterRecord.Acc.SetText(SfrText(mcs51::sfr::kAcc));
  const std::uint8_t psw = TargetPtr->ReadSfr(mcs51::sfr::kPsw);
  RegisterRecord.SetFlagSet(FlagSetFromPsw(psw));
  ShownBank = psw & mcs51::psw::kBank;
  for (std::size_t n = 0; n < RegisterRecord.R.size(); ++n)
    RegisterRecord.R[n].SetText(
        mcs51::HexByteText(TargetPtr->ReadInRam(static_cast<std::uint16_t>(ShownBank + n))));
  RegisterRecord.Dph.SetText(SfrText(mcs51::sfr::kDph));
  RegisterRecord.Dpl.SetText(SfrText(mcs51::sfr::kDpl));
  RegisterRecord.B.SetText(SfrText(mcs51::sfr::kB));
  RegisterRecord.Sp.SetText(SfrText(mcs51::sfr::kSp));
  SetData(&RegisterRecord);
  DrawView();
}

void TCpuWindow::WriteRegisters() {
  if (TargetPtr == nullptr) return;
  GetData(&RegisterRecord);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Acc), mcs51::sfr::kAcc);
  const std::uint8_t psw = PswFromFlagSet(RegisterRecord.FlagSet());
  TargetPtr->WriteSfr(psw, mcs51::sfr::kPsw);
  // After a bank switch the fields still hold the old bank's registers.
  const std::uint16_t bank = psw & mcs51::psw::kBank;
  if (bank == ShownBank)
    for (std::size_t n = 0; n < RegisterRecord.R.size(); ++n)
      TargetPtr->WriteInRam(FieldValue(RegisterRecord.R[n]), static_cast<std::uint16_t>(bank + n));
  ShownBank = bank;
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Dph), mcs51::sfr::kDph);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Dpl), mcs51::sfr::kDpl);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Sp), mcs51::sfr::kSp);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.B), mcs51::sfr::kB);
}

}  // namespace frontend
