#include "frontend/cpu_window/cpu_window.h"

#include <array>
#include <string>
#include <string_view>

#include "frontend/cpu_window/register_record.h"
#include "frontend/shared_by_windows/close_command.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "mcs51/hex_text.h"
#include "mcs51/register_table.h"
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

constexpr const mcs51::RegisterEntry& kAcc = mcs51::Register("ACC");
constexpr const mcs51::RegisterEntry& kPsw = mcs51::Register("PSW");
constexpr const mcs51::RegisterEntry& kDptr = mcs51::Register("DPTR");
constexpr const mcs51::RegisterEntry& kB = mcs51::Register("B");
constexpr const mcs51::RegisterEntry& kSp = mcs51::Register("SP");
// The window's layout shows each register as the table's format says.
static_assert(kAcc.format == mcs51::RegisterFormat::HexByte && kB.format == mcs51::RegisterFormat::HexByte &&
              kSp.format == mcs51::RegisterFormat::HexByte);
static_assert(kPsw.format == mcs51::RegisterFormat::NamedBits, "PSW shows as check boxes");
static_assert(kDptr.format == mcs51::RegisterFormat::HexWord && kDptr.width == 16, "DPTR shows as DPH, DPL");
// DPTR's two bytes.
constexpr std::uint8_t kDph = kDptr.address + 1;
constexpr std::uint8_t kDpl = kDptr.address;
// R0-R7, in the order of RegisterRecord.R.
constexpr std::array<const mcs51::RegisterEntry*, 8> kBank = {
    &mcs51::Register("R0"), &mcs51::Register("R1"), &mcs51::Register("R2"), &mcs51::Register("R3"),
    &mcs51::Register("R4"), &mcs51::Register("R5"), &mcs51::Register("R6"), &mcs51::Register("R7")};

// A two-character field in overwrite mode.
ui::TInputLine* InsertField(ui::TGroup& group, int x, int y) {
  auto* field = new ui::TInputLine(ui::TRect(x, y, x + 4, y + 1), 2);
  group.Insert(field);
  ui::TEvent ins = ui::TEvent::Key(platform::keys::kIns);
  field->HandleEvent(ins);
  return field;
}

void InsertLabel(ui::TGroup& group, int x, int y, int width, std::string_view text, ui::TView* link) {
  group.Insert(new ui::TLabel(ui::TRect(x, y, x + width, y + 1), std::string(text), link));
}

// "ACC=": the register's name before its field.
std::string NameIs(const mcs51::RegisterEntry& entry) { return std::string(entry.name) + "="; }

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
  InsertLabel(*this, 1, 1, 5, NameIs(kAcc), acc);
  auto* flags = new ui::TCheckBoxes(ui::TRect(2, 3, 49, 4),
                                    std::vector<std::string>(kFlagBoxes, "."));
  Insert(flags);
  InsertLabel(*this, 37, 2, 4, kPsw.name, flags);
  for (int n = 0; n < 8; ++n) {
    ui::TInputLine* r = InsertField(*this, 2 + 6 * n, 5);
    InsertLabel(*this, 1 + 6 * n, 4, 3, kBank[static_cast<std::size_t>(n)]->name, r);
  }
  InsertLabel(*this, 12, 1, 6, NameIs(kDptr), InsertField(*this, 18, 1));
  InsertField(*this, 22, 1);
  InsertLabel(*this, 28, 1, 6, "Breg=", InsertField(*this, 34, 1));
  InsertLabel(*this, 41, 1, 4, NameIs(kSp), InsertField(*this, 45, 1));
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
  RegisterRecord.Acc.SetText(SfrText(kAcc.address));
  const std::uint8_t psw = TargetPtr->ReadSfr(kPsw.address);
  RegisterRecord.SetFlagSet(FlagSetFromPsw(psw));
  ShownBank = psw & mcs51::psw::kBank;
  for (std::size_t n = 0; n < RegisterRecord.R.size(); ++n)
    RegisterRecord.R[n].SetText(mcs51::HexByteText(
        TargetPtr->ReadInRam(static_cast<std::uint16_t>(ShownBank + kBank[n]->address))));
  RegisterRecord.Dph.SetText(SfrText(kDph));
  RegisterRecord.Dpl.SetText(SfrText(kDpl));
  RegisterRecord.B.SetText(SfrText(kB.address));
  RegisterRecord.Sp.SetText(SfrText(kSp.address));
  SetData(&RegisterRecord);
  DrawView();
}

void TCpuWindow::WriteRegisters() {
  if (TargetPtr == nullptr) return;
  GetData(&RegisterRecord);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Acc), kAcc.address);
  const std::uint8_t psw = PswFromFlagSet(RegisterRecord.FlagSet());
  TargetPtr->WriteSfr(psw, kPsw.address);
  // After a bank switch the fields still hold the old bank's registers.
  const std::uint16_t bank = psw & mcs51::psw::kBank;
  if (bank == ShownBank)
    for (std::size_t n = 0; n < RegisterRecord.R.size(); ++n)
      TargetPtr->WriteInRam(FieldValue(RegisterRecord.R[n]),
                            static_cast<std::uint16_t>(bank + kBank[n]->address));
  ShownBank = bank;
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Dph), kDph);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Dpl), kDpl);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.Sp), kSp.address);
  TargetPtr->WriteSfr(FieldValue(RegisterRecord.B), kB.address);
}

}  // namespace frontend
