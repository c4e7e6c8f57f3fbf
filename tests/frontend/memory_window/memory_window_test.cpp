// The memory windows: lines, offsets, editing and its refusals.
#include <gtest/gtest.h>

#include "frontend/memory_window/dump_line.h"
#include "frontend/memory_window/memory_space.h"
#include "frontend/memory_window/memory_window.h"
#include "frontend/memory_window/offset_dialog.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "platform/cp866.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/input_line.h"

using namespace frontend;

namespace keys = platform::keys;

namespace {

TMemoryWindow& Memory(ui::TWindow* window) { return *static_cast<TMemoryWindow*>(window); }

std::string Line(ui::TWindow* window, int index) { return *Memory(window).Lines->At(index); }

std::string AllFF(const char* address) {
  std::string line = address;
  line += ":";
  for (int i = 0; i < 16; ++i) line += " FF";
  return line;
}

class MemoryWindows : public ::testing::Test {
 protected:
  MemoryWindows() : run_("memory") { run_.Start(); }

  // Opens the focused line of the active window, overwrites it from its
  // first column with text and presses Enter.
  void EditFocusedLine(const std::string& text) {
    run_.Keys({keys::kTab});
    run_.session->Text(text);
    run_.Keys({keys::kEnter});
  }
  void SetOffset(ui::TWindow* window, const char* text) {
    run_.session->WhenIdle([this, text] {
      run_.session->Key(keys::kBackspace);
      run_.session->Key(keys::kBackspace);
      run_.session->Key(keys::kBackspace);
      run_.session->Key(keys::kBackspace);
      run_.session->Text(text);
      run_.session->Key(keys::kEnter);
    });
    window->Select();
    run_.answerBoxes = false;
    run_.Keys({keys::F(2)});
    run_.answerBoxes = true;
  }

  DebuggerSession run_;
};

}  // namespace

TEST_F(MemoryWindows, LinesShowSixteenBytesFromTheirAddress) {
  EXPECT_EQ(Line(RomWindow, 0), "0000: 02 00 30 FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(Line(RomWindow, 3), "0030: 75 81 3F 78 7F E4 F6 D8 FF FF FF FF FF FF FF FF");
  EXPECT_EQ(DumpLine(kAuxMemory, 0xFFF0).substr(0, 5), "FFF0:");
}

TEST_F(MemoryWindows, OffsetIsRoundedDownToWholeBlocks) {
  const std::pair<const char*, std::uint16_t> rows[] = {
      {"12ab", 0x1280}, {"FFFF", 0xFF80}, {"0080", 0x0080}, {"007F", 0x0000},
      {"80", 0x0080},   {"", 0x0000},     {"12345678", 0x1200}};
  for (const auto& [text, offset] : rows) EXPECT_EQ(OffsetFromText(text), offset) << text;
}

TEST_F(MemoryWindows, OffsetDialogMovesTheWindowAndTheLastLineEndsAtFFFF) {
  run_.Keys({keys::Alt('A')});
  SetOffset(AuxRamWindow, "ffff");
  EXPECT_EQ(Memory(AuxRamWindow).Offset, 0xFF80);
  EXPECT_EQ(Line(AuxRamWindow, 0).substr(0, 5), "FF80:");
  EXPECT_EQ(Line(AuxRamWindow, 7).substr(0, 5), "FFF0:");
}

TEST_F(MemoryWindows, AddressesOutsideTheSpaceReadAsFF) {
  run_.Keys({keys::Alt('I')});
  SetOffset(InRamWindow, "0100");
  EXPECT_EQ(Line(InRamWindow, 0), AllFF("0100"));
  EXPECT_EQ(Line(InRamWindow, 7), AllFF("0170"));
  run_.Keys({keys::Alt('S')});
  SetOffset(SfrWindow, "0000");
  EXPECT_EQ(Line(SfrWindow, 0), AllFF("0000"));
}

TEST_F(MemoryWindows, EditedLineIsWrittenToTheAddressTyped) {
  for (int i = 0; i < 16; ++i) TargetPtr->WriteInRam(static_cast<std::uint8_t>(0x10 + i), static_cast<std::uint16_t>(0x10 + i));
  run_.Keys({keys::Alt('I'), keys::kDown});
  // The address field changed from 0010 to 0020, the bytes kept.
  EditFocusedLine("0020");
  EXPECT_EQ(TargetPtr->ReadInRam(0x20), 0x10);
  EXPECT_EQ(TargetPtr->ReadInRam(0x2F), 0x1F);
  EXPECT_EQ(Line(InRamWindow, 1), "0010: 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F");
  EXPECT_EQ(Line(InRamWindow, 2), "0020: 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F");
  EXPECT_FALSE(Memory(InRamWindow).Editing());
  EXPECT_EQ(Memory(InRamWindow).HelpCtx, hcMemoryWindow);
}

TEST_F(MemoryWindows, LineAtFFF8WrapsToZeroAndLowerCaseIsAccepted) {
  run_.Keys({keys::Alt('A')});
  EditFocusedLine("fff8: a1 a2 a3 a4 a5 a6 a7 a8 b1 b2 b3 b4 b5 b6 b7 b8");
  EXPECT_EQ(TargetPtr->ReadAux(0xFFF8), 0xA1);
  EXPECT_EQ(TargetPtr->ReadAux(0xFFFF), 0xA8);
  EXPECT_EQ(TargetPtr->ReadAux(0x0000), 0xB1);
  EXPECT_EQ(TargetPtr->ReadAux(0x0007), 0xB8);
  EXPECT_EQ(Line(AuxRamWindow, 0), "0000: B1 B2 B3 B4 B5 B6 B7 B8 00 00 00 00 00 00 00 00");
}

TEST_F(MemoryWindows, LinesNotMatchingTheTemplateAreRefusedWhole) {
  const char* bad[] = {
      "0000: 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF00",     // a blank missing
      "0000: 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00 01",  // seventeen groups
      "0000: 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 0G",     // not hexadecimal
      "0000; 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00",     // no colon
  };
  for (const char* text : bad) EXPECT_FALSE(ParseDumpEdit(text).has_value()) << text;
  run_.Keys({keys::Alt('I')});
  run_.boxes.clear();
  run_.Keys({keys::kTab, keys::kEnd, keys::kBackspace, keys::kEnter});
  EXPECT_TRUE(run_.BoxShowed(platform::Utf8ToCp866("Неверный формат ввода.")));
  EXPECT_EQ(TargetPtr->ReadInRam(0x0F), 0x00);
  EXPECT_FALSE(Memory(InRamWindow).Editing());
}

TEST_F(MemoryWindows, RomRefusesEditingWithItsMessage) {
  run_.Keys({keys::Alt('R')});
  run_.boxes.clear();
  run_.Keys({keys::kTab});
  EXPECT_TRUE(run_.BoxShowed(platform::Utf8ToCp866("Не разрешено редактировать ПЗУ.")));
  EXPECT_TRUE(run_.BoxShowed(platform::Utf8ToCp866("Используйте ассемблер.")));
  EXPECT_FALSE(Memory(RomWindow).Editing());
}

TEST_F(MemoryWindows, EscDropsTheEditAndStatusLineFollowsTheMode) {
  run_.Keys({keys::Alt('I'), keys::kTab});
  EXPECT_TRUE(Memory(InRamWindow).Editing());
  EXPECT_EQ(ui::TApplication::Running->GetHelpCtx(), hcMemoryEdit);
  run_.session->Text("FF");
  run_.Keys({keys::kEsc});
  EXPECT_FALSE(Memory(InRamWindow).Editing());
  EXPECT_EQ(TargetPtr->ReadInRam(0x00), 0x00);
  EXPECT_EQ(ui::TApplication::Running->GetHelpCtx(), hcMemoryWindow);
}

TEST_F(MemoryWindows, HiddenWindowsAreNotRefreshedUntilShown) {
  run_.Keys({keys::Alt('I'), keys::AltF(3)});
  EXPECT_FALSE(InRamWindow->GetState(ui::sfVisible));
  TargetPtr->WriteInRam(0x55, 0x00);
  run_.Keys({keys::Alt('A'), keys::F(9)});
  EXPECT_EQ(Line(InRamWindow, 0).substr(0, 8), "0000: 00");
  run_.Keys({keys::Alt('I')});
  EXPECT_EQ(Line(InRamWindow, 0).substr(0, 8), "0000: 55");
  // ROM comes back without the update broadcast.
  TargetPtr->WriteCode(0x99, 0x0000);
  run_.Keys({keys::Alt('R')});
  EXPECT_EQ(Line(RomWindow, 0).substr(0, 8), "0000: 02");
  run_.Keys({keys::F(9)});
  EXPECT_EQ(Line(RomWindow, 0).substr(0, 8), "0000: 99");
}

TEST_F(MemoryWindows, EditInOneWindowShowsInTheOthers) {
  run_.Keys({keys::Alt('S'), keys::Alt('I')});
  SetOffset(InRamWindow, "0080");
  // Internal RAM 80h-FFh is not the SFR area: the SFR window keeps its bytes.
  const std::string sfrBefore = Line(SfrWindow, 0);
  EditFocusedLine("0080: 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
  EXPECT_EQ(TargetPtr->ReadInRam(0x80), 0x01);
  EXPECT_EQ(Line(SfrWindow, 0), sfrBefore);
  run_.Keys({keys::Alt('S')});
  EditFocusedLine("0080: 99");  // only the beginning typed over; P0 becomes 99h
  EXPECT_EQ(TargetPtr->ReadSfr(0x80), 0x99);
}

// On the 8052 an SFR line writes only the bytes the user changed: SBUF,
// which shows the receive buffer, is sent only when its own byte is edited.
struct SfrLineEditCase {
  const char* name;
  const char* typed;  // over the start of the 0090h line
  std::uint8_t p1;
  std::vector<std::uint8_t> transmitted;
};

TEST(MemoryWindowOn8052, EditingAnSfrLineWritesTheChangedBytesOnly) {
  const SfrLineEditCase cases[] = {
      {"P1 changed, SCON and SBUF kept", "0090: 0F", 0x0F, {}},
      {"SBUF typed over in serial mode 0", "0090: FF 00 00 00 00 00 00 00 00 41", 0xFF, {0x41}},
      {"SBUF typed with the receive buffer's value", "0090: FF 00 00 00 00 00 00 00 00 00", 0xFF,
       {}},
  };
  for (const SfrLineEditCase& c : cases) {
    DebuggerSession run("sfr_edit");
    run.settings.peripherals.on = true;
    run.Start();
    TargetPtr->WriteCode(0x80, 0x0000);  // SJMP $ at the reset address
    TargetPtr->WriteCode(0xFE, 0x0001);
    run.Keys({keys::Alt('S'), keys::kDown, keys::kTab});
    run.session->Text(c.typed);
    run.Keys({keys::kEnter});
    EXPECT_EQ(TargetPtr->ReadSfr(0x90), c.p1) << c.name;
    for (int i = 0; i < 50; ++i) TargetPtr->Step();
    EXPECT_EQ(TargetPtr->TakeSerialOutput(), c.transmitted) << c.name;
  }
}
