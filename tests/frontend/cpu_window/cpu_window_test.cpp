// The CPU window: the flag mapping, loading and writing back, the bank rule.
#include <gtest/gtest.h>

#include "frontend/cpu_window/cpu_window.h"
#include "frontend/cpu_window/register_record.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/cluster.h"
#include "ui/input_line.h"

using namespace frontend;

namespace keys = platform::keys;

namespace {

constexpr std::uint16_t kPsw = 0xD0;

class CpuWindowTest : public ::testing::Test {
 protected:
  CpuWindowTest() : run_("cpu") {
    run_.Start();
    for (std::uint16_t a = 0; a < 32; ++a) TargetPtr->WriteInRam(static_cast<std::uint8_t>(0xA0 + a), a);
    run_.Keys({keys::Alt('C')});
  }

  // The window's fields in data order: ACC, R0-R7, DPH, DPL, B, SP.
  std::vector<ui::TInputLine*> Fields() {
    std::vector<ui::TInputLine*> fields;
    for (ui::TView* view : static_cast<ui::TGroup*>(CpuWindow)->Subviews())
      if (auto* field = dynamic_cast<ui::TInputLine*>(view)) fields.push_back(field);
    return fields;
  }
  ui::TCheckBoxes* Flags() {
    for (ui::TView* view : static_cast<ui::TGroup*>(CpuWindow)->Subviews())
      if (auto* boxes = dynamic_cast<ui::TCheckBoxes*>(view)) return boxes;
    return nullptr;
  }
  std::string R(int n) { return Fields()[static_cast<std::size_t>(1 + n)]->Text(); }

  DebuggerSession run_;
};

}  // namespace

TEST(FlagSet, MapsPswBitsToBoxesAndDropsBit1) {
  const std::pair<std::uint8_t, std::uint16_t> rows[] = {
      {0x80, 0x01}, {0x40, 0x02}, {0x20, 0x04}, {0x10, 0x08},
      {0x08, 0x10}, {0x04, 0x20}, {0x01, 0x40}, {0x02, 0x00}, {0xFF, 0x7F}};
  for (const auto& [psw, flags] : rows) {
    EXPECT_EQ(FlagSetFromPsw(psw), flags) << int(psw);
    EXPECT_EQ(PswFromFlagSet(flags), psw & 0xFD) << int(psw);
  }
}

TEST_F(CpuWindowTest, ShowsTheResetRegistersAndTheBankOfPsw) {
  EXPECT_EQ(Fields()[0]->Text(), "00");
  EXPECT_EQ(Fields()[12]->Text(), "07");  // SP after reset
  EXPECT_EQ(R(0), "A0");
  TargetPtr->WriteSfr(0x18, kPsw);  // bank 3
  run_.Keys({keys::F(9)});
  EXPECT_EQ(ShownBank, 24);
  EXPECT_EQ(R(0), "B8");
  EXPECT_EQ(R(7), "BF");
  EXPECT_EQ(Flags()->Value, 0x18);
}

TEST_F(CpuWindowTest, EnterWritesFieldsBackLowerCaseToo) {
  Fields()[0]->SetText("5a");
  Fields()[1 + 2]->SetText("c3");
  Fields()[9]->SetText("12");
  Fields()[10]->SetText("34");
  Fields()[11]->SetText("0b");
  Fields()[12]->SetText("60");
  run_.Keys({keys::kEnter});
  EXPECT_EQ(TargetPtr->ReadSfr(0xE0), 0x5A);
  EXPECT_EQ(TargetPtr->ReadInRam(0x02), 0xC3);
  EXPECT_EQ(TargetPtr->ReadSfr(0x83), 0x12);
  EXPECT_EQ(TargetPtr->ReadSfr(0x82), 0x34);
  EXPECT_EQ(TargetPtr->ReadSfr(0xF0), 0x0B);
  EXPECT_EQ(TargetPtr->ReadSfr(0x81), 0x60);
  EXPECT_EQ(Fields()[0]->Text(), "5A");
}

TEST_F(CpuWindowTest, BankSwitchWritesPswButNotTheOldBanksRegisters) {
  Flags()->Value = 0x10;  // RS0: bank 1
  Fields()[1]->SetText("77");
  run_.Keys({keys::kEnter});
  EXPECT_EQ(TargetPtr->ReadSfr(kPsw) & 0x18, 0x08);
  EXPECT_EQ(TargetPtr->ReadInRam(0x00), 0xA0);
  EXPECT_EQ(TargetPtr->ReadInRam(0x08), 0xA8);
  EXPECT_EQ(ShownBank, 8);
  EXPECT_EQ(R(0), "A8");
}

TEST_F(CpuWindowTest, PswBit1IsNotShownAndWrittenBackAsZero) {
  TargetPtr->WriteSfr(0x02, kPsw);
  run_.Keys({keys::F(9)});
  EXPECT_EQ(Flags()->Value, 0);
  run_.Keys({keys::kEnter});
  EXPECT_EQ(TargetPtr->ReadSfr(kPsw) & 0x02, 0);
}

TEST_F(CpuWindowTest, RefreshDiscardsTypedValuesAndHiddenWindowIsNotReloaded) {
  Fields()[0]->SetText("99");
  run_.Keys({keys::F(9)});
  EXPECT_EQ(Fields()[0]->Text(), "00");
  run_.Keys({keys::AltF(3)});
  EXPECT_FALSE(CpuWindow->GetState(ui::sfVisible));
  TargetPtr->WriteSfr(0x44, 0xE0);
  run_.Keys({keys::F(9)});
  EXPECT_EQ(Fields()[0]->Text(), "00");
  run_.Keys({keys::Alt('C')});
  EXPECT_EQ(Fields()[0]->Text(), "44");
}
