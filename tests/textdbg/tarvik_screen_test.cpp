// tarvik51's screen driven through its real main loop on the fixture
// program: status line, key bars, help screens, labels and colours, runs,
// watches, the value editor and the modifier menus.
#include <gtest/gtest.h>

#include <csignal>

#include "mcs51/hex_text.h"
#include "tarvik_harness.h"
#include "textdbg/listing_words.h"
#include "textdbg/screen/help_screens.h"
#include "textdbg/termination_signals.h"

namespace textdbg {
namespace {

using namespace textdbg::testing;

constexpr char kDefaultBar[] =
    "F1 Help F2 Edit F3 StartF4 GoTo         F6 BreakF7 ABrk.F8 Step F9 Type F0 Quit ";

class TarvikScreenTest : public ::testing::Test {
 protected:
  // Screen row of a listing line.
  int RowOf(int line) { return line - tarvik.Session().view.TopLine + kWindowTop; }
  int CurrentRow() { return RowOf(tarvik.Session().currentStatement->FirstLine); }
  std::string Message() { return tarvik.Row(1).substr(0, tarvik.Row(1).find_last_not_of(' ') + 1); }
  std::string Label(int row) { return tarvik.Text(row, 69, 12); }
  std::uint8_t Internal(int address) {
    return tarvik.Session().simulator.core.memory.internal[static_cast<std::size_t>(address)];
  }

  TarvikHarness tarvik;
};

TEST_F(TarvikScreenTest, StartScreenStatusLineAndKeyBar) {
  EXPECT_EQ(tarvik.Run(
                {[&] {
                   EXPECT_EQ(tarvik.Row(2),
                             " \"SAMPLE.LST    Start at 0000H,  Stop at 0000H,  HEX     in Halt.   "
                             "Clk=       0");
                   EXPECT_EQ(tarvik.Attr(2, 1), 0x30);
                   EXPECT_EQ(tarvik.Row(25), kDefaultBar);
                   EXPECT_EQ(tarvik.Attr(25, 1), 0x30);
                   EXPECT_EQ(tarvik.Attr(25, 3), 0x3F);
                   EXPECT_EQ(Message(), "No variables here.");
                   EXPECT_EQ(tarvik.Attr(1, 1), 0x0E);
                   EXPECT_EQ(tarvik.Row(3).substr(0, 12), "SAM$PLE: DO;");
                   EXPECT_EQ(tarvik.Attr(3, 1), 0x1E);  // the power-on statement
                   EXPECT_EQ(tarvik.Attr(4, 1), 0x1B);
                   EXPECT_EQ(tarvik.Row(24), std::string(80, '\xDC'));
                   tarvik.Keys({keys::F(9), keys::F(9)});
                 },
                 [&] { EXPECT_EQ(tarvik.Text(2, 50, 3), "BIN"); }}),
            0);
  EXPECT_EQ(tarvik.Report(), " OK \n");
}

TEST(TarvikKeyBars, EveryBarInItsSlots) {
  platform::HeadlessDisplay headless;
  TarvikDisplay screen(headless);
  const struct {
    KeyBar bar;
    const char* row;
  } bars[] = {
      {KeyBar::Default, kDefaultBar},
      {KeyBar::Shift,
       "F1NGuide        F3 Add          F5DeleteF6ResAll                                "},
      {KeyBar::Ctrl,
       "F1 Help F2ResCPUF3ResCLK        F5BrkOFFF6 Brk ?                F9BrIdleF0Start?"},
      {KeyBar::Alt,
       "F1 Help F2 Edit F3inRAM F4auxRAMF5PrCodeF6 SFR                  F9 View         "},
      {KeyBar::VariableEdit,
       "                                                                F9Offset        "},
  };
  for (const auto& bar : bars) {
    screen.DrawKeyBar(bar.bar);
    screen.Present();
    EXPECT_EQ(headless.Shown().RowText(24), bar.row);
    EXPECT_EQ(headless.Shown().At(64, 24).attr, 0x30);
    EXPECT_EQ(headless.Shown().At(66, 24).attr, 0x3F);
  }
}

TEST(TarvikMonochrome, DisplayWithoutColoursUsesTheMonochromeColumn) {
  TarvikHarness tarvik(false);
  tarvik.Run({[&] {
    EXPECT_EQ(tarvik.Attr(2, 1), 0x70);
    EXPECT_EQ(tarvik.Attr(25, 1), 0x0A);
    EXPECT_EQ(tarvik.Attr(4, 1), 0x07);
  }});
}

TEST_F(TarvikScreenTest, StepShowsStatementOccurrenceValueAndStartLabel) {
  tarvik.Run({[&] { tarvik.Keys({keys::F(8)}); },
              [&] {
                EXPECT_EQ(Message(), "COUNT is BYTE at D:0008H");
                const int row = CurrentRow();
                EXPECT_EQ(tarvik.Row(row).substr(0, 39),
                          "  COUNT = 1; TOTAL = 2; FLAG = 1;\x11 00 \xB0");
                EXPECT_EQ(tarvik.Attr(row, 3), 0x9E);   // the occurrence blinks
                EXPECT_EQ(tarvik.Attr(row, 9), 0x1E);   // the rest of the statement
                EXPECT_EQ(tarvik.Attr(row, 14), 0x1B);  // the next statement is plain
                EXPECT_EQ(tarvik.Attr(row, 36), 0x7C);
                EXPECT_EQ(tarvik.Attr(row, 40), 0x1C);
                EXPECT_EQ(tarvik.Text(2, 26, 4), "000E");
                EXPECT_EQ(tarvik.Text(2, 73, 8), "       4");
                // While the label waited to be seen:
                const std::string paused = tarvik.pausedScreen.RowText(row - 1);
                EXPECT_EQ(paused.substr(33, 2), "\x11\xCD");
                EXPECT_EQ(paused.substr(66, 14), "\xCD\x11 Start Point");
                EXPECT_EQ(tarvik.pausedScreen.At(68, row - 1).attr, 0x7C);
                tarvik.Keys({keys::F(8)});
              },
              [&] {
                // The old start statement shows its label in the start colour.
                EXPECT_EQ(Message(), "TOTAL is WORD at D:0009H");
                EXPECT_EQ(Internal(0x08), 1);
                tarvik.Keys({keys::kDown});
              },
              [&] {
                EXPECT_EQ(tarvik.Row(RowOf(18)).substr(33, 2), "\x11\xC4");
                EXPECT_EQ(Label(RowOf(18)), " Start Point");
                EXPECT_EQ(tarvik.Attr(RowOf(18), 69), 0x2F);
              }});
}

TEST_F(TarvikScreenTest, BreakPointsAndRunsToTheCursor) {
  // Keys typed during a run are dropped: each run ends a step.
  tarvik.Run({[&] { tarvik.Keys({keys::F(8)}); },
              [&] {
                // From statement 14 right to statement 17 and a break point there.
                tarvik.Keys({keys::kRight, keys::kRight, keys::kRight, keys::F(6)});
              },
              [&] {
                const std::string paused = tarvik.pausedScreen.RowText(CurrentRow() - 1);
                EXPECT_EQ(paused.substr(66, 14), "-\x11 Break Point");
                EXPECT_TRUE(tarvik.Session().simulator.AddressFlags[0x0019] & afBreak);
                tarvik.Keys({keys::F(4)});
              },
              [&] {
                // The cursor was on the break point itself.
                EXPECT_EQ(Message(), "Program  Break !");
                EXPECT_EQ(tarvik.Text(CurrentRow(), 66, 15),
                          "--\x11"
                          "Break &Start");
                EXPECT_EQ(tarvik.Attr(CurrentRow(), 69), 0x7C);
                EXPECT_EQ(tarvik.Text(2, 26, 4), "0019");
                tarvik.Keys({keys::CtrlF(2)});
              },
              [&] {
                EXPECT_EQ(Message(), "CPU at Power On.");
                EXPECT_EQ(tarvik.Session().simulator.AddressFlags[0x0019] & afBreak, 0);
                EXPECT_EQ(tarvik.Text(2, 26, 4), "0000");
                // A break point removed with Ctrl-F5 no longer stops F4.
                tarvik.Keys({keys::F(8)});
              },
              [&] {
                tarvik.Keys({keys::kRight, keys::kRight, keys::kRight, keys::F(6), keys::CtrlF(5),
                             keys::kDown, keys::F(4)});
              },
              [&] {
                EXPECT_EQ(tarvik.Text(2, 26, 4), "0020");
                EXPECT_EQ(Message(), "REC is STRUCTURE at D:000BH");
                const std::string paused = tarvik.pausedScreen.RowText(CurrentRow() - 1);
                EXPECT_EQ(paused.substr(66, 14), "\xCD\x11 Start Point");
                tarvik.Keys({keys::CtrlF(6)});
              },
              [&] {
                // Ctrl-F6 finds no break point: the power-on record.
                EXPECT_EQ(Label(3), "Break  Here.");
                tarvik.Keys({keys::CtrlF(10)});
              },
              [&] { EXPECT_EQ(Label(CurrentRow()), " Start Here."); }});
}

TEST_F(TarvikScreenTest, AutoBreakLoopsUntilEscapeAndPausesInSixteenBits) {
  // Time spent in pauses other than the idle loop's.
  int paused = 0;
  int escapedAt = 0;
  tarvik.onPause = [&](int milliseconds) {
    paused += milliseconds;
    if (escapedAt == 0 && paused >= 300 + 464) {
      escapedAt = paused;
      // One Esc ends the loop, the second the run on to the break statement.
      tarvik.Keys({keys::kEsc, keys::kEsc});
    }
  };
  tarvik.Run({[&] { tarvik.Keys({keys::CtrlF(9)}); },
              [&] {
                EXPECT_EQ(tarvik.Text(10, 33, 4), "0   ");
                tarvik.scripted.PushText("66\r");
              },
              [&] {
                EXPECT_EQ(tarvik.Session().view.BreakTime, 66);
                tarvik.Keys({keys::kCtrlEnd, keys::F(7)});
              },
              [&] {
                EXPECT_EQ(escapedAt, 300 + 464);
                EXPECT_EQ(Message(), "Program  Escaped !");
                EXPECT_EQ(tarvik.Session().points.breakPoint, tarvik.Session().powerOn);
                EXPECT_EQ(tarvik.Session().simulator.AddressFlags[0x002D] & afBreak, 0);
              }});
}

// Esc in the middle of the pause after a break ends the pause at once and
// with it the loop; the second Esc stops the run on to the break statement.
TEST_F(TarvikScreenTest, AutoBreakNoticesEscDuringThePause) {
  int paused = 0;
  int slicesAfterTheLabel = 0;
  tarvik.onPause = [&](int milliseconds) {
    paused += milliseconds;
    if (paused > 300 && ++slicesAfterTheLabel == 2) tarvik.Keys({keys::kEsc, keys::kEsc});
  };
  tarvik.Run({[&] { tarvik.Keys({keys::CtrlF(9)}); },
              [&] { tarvik.scripted.PushText("1\r"); },
              [&] {
                EXPECT_EQ(tarvik.Session().view.BreakTime, 1);
                tarvik.Keys({keys::kCtrlEnd, keys::F(7)});
              },
              [&] {
                EXPECT_EQ(Message(), "Program  Escaped !");
                // The 300 ms of the label, then two slices of the pause.
                EXPECT_EQ(paused, 300 + 2 * 50);
              }});
}

TEST_F(TarvikScreenTest, HelpScreensAndTheKeyThatClosesThem) {
  const auto centredAt = [](const std::string& line) {
    return (80 - static_cast<int>(line.size())) / 2 + 1;
  };
  tarvik.Run(
      {[&] { tarvik.Keys({keys::F(1)}); },
       [&] {
         const std::vector<std::string>& lines = HelpLines(HelpScreen::Default);
         ASSERT_EQ(lines.size(), 22u);
         EXPECT_EQ(lines[7],
                   "F2-  Edit a variable being under Cursor.                      \"Edit \"");
         EXPECT_EQ(lines[11].find('"'), 61u);
         EXPECT_EQ(lines[20], std::string(67, '-'));
         for (int p : {2, 8, 12, 22}) {
           const std::string& line = lines[static_cast<std::size_t>(p - 1)];
           EXPECT_EQ(tarvik.Text(TarvikHarness::WindowRow(p), centredAt(line),
                                 static_cast<int>(line.size())),
                     line);
         }
         EXPECT_EQ(tarvik.Attr(3, 1), 0x7C);
         // F3 closes it and sets the start point.
         tarvik.Keys({keys::F(3)});
       },
       [&] {
         EXPECT_EQ(Label(3), " Start Point");
         tarvik.Keys({keys::CtrlF(1)});
       },
       [&] {
         const std::vector<std::string>& lines = HelpLines(HelpScreen::Controls);
         ASSERT_EQ(lines.size(), 17u);
         EXPECT_EQ(lines[12].substr(60), "\"BrTime\"");
         EXPECT_EQ(tarvik.Text(TarvikHarness::WindowRow(2), centredAt(lines[1]), 21),
                   "The Menu of Controls:");
         EXPECT_EQ(tarvik.Row(TarvikHarness::WindowRow(20)), std::string(80, ' '));
         tarvik.Keys({keys::AltF(1)});
       },
       [&] {
         const std::vector<std::string>& lines = HelpLines(HelpScreen::Resources);
         EXPECT_EQ(lines[12].substr(60), "\"  SFR.\"");
         EXPECT_NE(tarvik.Row(TarvikHarness::WindowRow(2)).find("EVB-580"), std::string::npos);
         tarvik.Keys({keys::kEsc});
       },
       [&] {
         EXPECT_EQ(tarvik.Beeps(), 1);  // Esc is no command
         EXPECT_EQ(tarvik.Row(3).substr(0, 12), "SAM$PLE: DO;");
       }});
}

TEST_F(TarvikScreenTest, WatchesTakeListingRowsAndFollowSteps) {
  tarvik.Run({[&] {
                tarvik.Keys({keys::ShiftF(3), keys::F(8)});
              },
              [&] { tarvik.Keys({keys::ShiftF(3)}); },
              [&] {
                EXPECT_EQ(tarvik.Beeps(), 1);  // no occurrence on the power-on record
                EXPECT_EQ(tarvik.Row(24), "COUNT = 00" + std::string(70, ' '));
                EXPECT_EQ(tarvik.Attr(24, 1), 0x0E);
                EXPECT_EQ(tarvik.Row(23), std::string(80, '\xDC'));
                EXPECT_EQ(tarvik.Session().view.ListingRows, 20);
                tarvik.Keys({keys::F(8)});
              },
              [&] {
                tarvik.Keys({keys::ShiftF(3), keys::F(9)});
              },
              [&] {
                // The newest watch first; each keeps its own display type.
                EXPECT_EQ(tarvik.Row(23).substr(0, 13), "TOTAL = 0000 ");
                EXPECT_EQ(tarvik.Row(24).substr(0, 11), "COUNT = 01 ");
                EXPECT_EQ(tarvik.Row(22), std::string(80, '\xDC'));
                tarvik.Keys({keys::F(8)});
              },
              [&] {
                EXPECT_EQ(tarvik.Row(23).substr(0, 13), "TOTAL = 0002 ");
                tarvik.Keys({keys::ShiftF(5)});
              },
              [&] {
                EXPECT_EQ(tarvik.Row(24).substr(0, 11), "COUNT = 01 ");
                EXPECT_EQ(tarvik.Row(23), std::string(80, '\xDC'));
                tarvik.Keys({keys::ShiftF(6)});
              },
              [&] {
                EXPECT_EQ(tarvik.Session().view.ListingRows, 21);
                EXPECT_EQ(tarvik.Row(24), std::string(80, '\xDC'));
                tarvik.Keys({keys::ShiftF(5), keys::ShiftF(6)});
              },
              [&] { EXPECT_EQ(tarvik.Beeps(), 3); }});
}

TEST_F(TarvikScreenTest, WatchesLeaveOneListingRow) {
  std::vector<TarvikHarness::Step> steps = {[&] { tarvik.Keys({keys::F(8)}); }};
  for (int i = 0; i < 21; ++i) steps.push_back([&] { tarvik.Keys({keys::ShiftF(3)}); });
  steps.push_back([&] {
    EXPECT_EQ(tarvik.Session().view.Watches.size(), 20u);
    EXPECT_EQ(tarvik.Session().view.ListingRows, 1);
    EXPECT_EQ(tarvik.Beeps(), 1);
    EXPECT_EQ(tarvik.Row(3).substr(0, 12), "  COUNT = 1;");
    EXPECT_EQ(tarvik.Row(4), std::string(80, '\xDC'));
  });
  tarvik.Run(steps);
}

TEST_F(TarvikScreenTest, EditingValuesInPlace) {
  tarvik.Run(
      {[&] {
         tarvik.Keys({keys::F(2), keys::F(8)});
       },
       [&] { tarvik.Keys({keys::F(2)}); },
       [&] {
         EXPECT_EQ(tarvik.Beeps(), 1);  // F2 without an occurrence
         EXPECT_EQ(tarvik.Row(25).substr(64, 8), "F9Offset");
         tarvik.scripted.PushText("7F\r");
       },
       [&] {
         EXPECT_EQ(Internal(0x08), 0x7F);
         EXPECT_EQ(tarvik.Row(25), kDefaultBar);
         // In DEC a byte keeps its low byte.
         tarvik.Keys({keys::F(9), keys::F(2)});
         tarvik.scripted.PushText("300\r");
       },
       [&] {
         EXPECT_EQ(Internal(0x08), 44);
         EXPECT_EQ(tarvik.Text(CurrentRow(), 35, 5), " 044 ");
         // A WORD in DEC, high byte first.
         tarvik.Keys({keys::kRight, keys::F(2)});
         tarvik.scripted.PushText("04660\r");
       },
       [&] {
         EXPECT_EQ(Internal(0x09), 0x12);
         EXPECT_EQ(Internal(0x0A), 0x34);
         // F9 on a scalar; a BIT takes 0 or 1 only.
         tarvik.Keys({keys::kRight, keys::F(2), keys::F(9)});
       },
       [&] {
         EXPECT_EQ(Message(), "This is not Array !");
         EXPECT_EQ(tarvik.Beeps(), 2);
         tarvik.scripted.PushText("2\r");
       },
       [&] {
         EXPECT_EQ(Message(), "Type Error");
         tarvik.scripted.PushText("1\r");
       },
       [&] {
         EXPECT_EQ(Internal(0x20) & 1, 1);
         // BUF(1) = COUNT: the array in HEX, from element 0.
         tarvik.Keys({keys::F(9), keys::F(9), keys::F(9), keys::kRight, keys::kRight, keys::F(2)});
       },
       [&] {
         EXPECT_EQ(Message(), "BUF is BYTE ARRAY(4) at D:000DH  .  Zoom index= 0");
         tarvik.scripted.PushText("01 0  03 04\r");
       },
       [&] {
         EXPECT_EQ(Message(), "Invalid format.  Align for \"00 00 00 00\"");
         tarvik.Keys({keys::kHome});
         tarvik.scripted.PushText("01 02 0G 04\r");
       },
       [&] {
         EXPECT_EQ(Internal(0x0D), 1);
         EXPECT_EQ(Internal(0x0E), 2);
         EXPECT_EQ(Internal(0x0F), 0);  // "0G" ends its word at the letter
         EXPECT_EQ(Internal(0x10), 4);
         // F9 chooses the element shown first.
         tarvik.Keys({keys::F(2), keys::F(9)});
         tarvik.scripted.PushText("2\r");
       },
       [&] {
         EXPECT_EQ(Message(), "BUF is BYTE ARRAY(4) at D:000DH  .  Zoom index= 2");
         tarvik.Keys({keys::kEsc});
       },
       [&] {
         EXPECT_EQ(tarvik.Session().tables.Variable(1).ZoomIndex, 2);
         // An index that leaves the internal RAM is refused.
         tarvik.Keys({keys::F(2), keys::F(9)});
         tarvik.scripted.PushText("300\r");
       },
       [&] {
         EXPECT_EQ(tarvik.Session().tables.Variable(1).ZoomIndex, 2);
         tarvik.Keys({keys::kEsc});
       }});
}

TEST_F(TarvikScreenTest, PagingAndTheEndsOfTheListingAndOfAStatement) {
  const auto number = [&] { return tarvik.Session().currentStatement->Number; };
  const auto variable = [&] {
    return tarvik.Session().tables.Variable(tarvik.Session().view.CurrentOccurrence->VarIndex);
  };
  tarvik.Run({[&] { tarvik.Keys({keys::kPgDn}); },
              [&] {
                const int lineCount = tarvik.Session().tables.LineCount;
                EXPECT_EQ(tarvik.Session().view.TopLine, lineCount - 20);
                EXPECT_GE(tarvik.Session().currentStatement->FirstLine, lineCount - 19);
                tarvik.Keys({keys::kPgUp});
              },
              [&] {
                EXPECT_EQ(tarvik.Session().view.TopLine, 1);
                EXPECT_EQ(number(), 10);
                tarvik.Keys({keys::kCtrlEnd});
              },
              [&] {
                EXPECT_EQ(number(), 22);
                tarvik.Keys({keys::kCtrlHome});
              },
              [&] {
                EXPECT_EQ(tarvik.Session().currentStatement, tarvik.Session().powerOn);
                EXPECT_EQ(tarvik.Session().view.TopLine, 1);
                // BUF(1) = COUNT: End and Home.
                tarvik.Keys({keys::kHome, keys::F(8)});
              },
              [&] {
                tarvik.Keys({keys::kRight, keys::kRight, keys::kRight, keys::kRight, keys::kEnd});
              },
              [&] {
                EXPECT_EQ(number(), 18);
                EXPECT_EQ(WordAt(variable().Description, 1), "COUNT");
                tarvik.Keys({keys::kHome});
              },
              [&] { EXPECT_EQ(WordAt(variable().Description, 1), "BUF"); }});
}

TEST_F(TarvikScreenTest, UnresolvedVariablesAndStructuresAreNotEdited) {
  tarvik.Run({[&] {
                // REC.LO = EXT$VAL: REC first.
                tarvik.Keys({keys::F(8)});
              },
              [&] {
                tarvik.Keys({keys::kDown, keys::kDown, keys::F(2)});
              },
              [&] {
                EXPECT_EQ(Message(), "REC is STRUCTURE at D:000BH");
                EXPECT_EQ(tarvik.Beeps(), 1);
                // BV = 5;
                tarvik.Keys({keys::kDown, keys::kDown, keys::kDown, keys::F(2)});
              },
              [&] {
                EXPECT_EQ(Message(), "BV is BYTE BASED(PTR) at ????");
                EXPECT_NE(tarvik.Row(CurrentRow()).find("\x11 See via BASE pointer. \xB0"),
                          std::string::npos);
                EXPECT_EQ(tarvik.Beeps(), 2);
                tarvik.Keys({keys::kCtrlHome, keys::kUp});
              },
              [&] {
                EXPECT_EQ(Message(), "OverDone..");
                EXPECT_EQ(tarvik.Beeps(), 3);
              }});
}

TEST_F(TarvikScreenTest, HeldModifiersShowTheirMenusAndPages) {
  platform::ScriptedInput& input = tarvik.scripted;
  tarvik.Run(
      {[&] { input.PushShiftState(platform::kLeftShift); },
       [&] {
         EXPECT_EQ(tarvik.Row(25).substr(0, 8), "F1NGuide");
         EXPECT_NE(tarvik.Row(9).find(" Watches Menu "), std::string::npos);
         EXPECT_EQ(tarvik.Text(10, 30, 20), "  See bottom bar..  ");
         EXPECT_EQ(tarvik.Attr(10, 30), 0x4F);
         input.PushShiftState(0);
       },
       [&] {
         EXPECT_EQ(tarvik.Row(25), kDefaultBar);
         EXPECT_EQ(tarvik.Row(10).substr(0, 19), "  DECLARE PTR BYTE;");
         input.PushShiftState(platform::kCtrlShift);
       },
       [&] {
         EXPECT_EQ(tarvik.Row(25).substr(8, 8), "F2ResCPU");
         EXPECT_NE(tarvik.Row(9).find(" Control Menu "), std::string::npos);
         input.PushShiftState(platform::kAltShift);
       },
       [&] {
         // The SFR page while Alt is held.
         EXPECT_EQ(tarvik.Row(25).substr(16, 8), "F3inRAM ");
         EXPECT_NE(tarvik.Row(2).find(" Special Registers "), std::string::npos);
         EXPECT_EQ(tarvik.Text(3, 56, 23), " P0  =  FFH  11111111B ");
         EXPECT_EQ(tarvik.Text(10, 56, 23), " SP  =  07H  00000111B ");
         EXPECT_EQ(tarvik.Text(23, 56, 23), " SBUF=  FFH  11111111B ");
         EXPECT_EQ(tarvik.Attr(3, 56), 0x0E);
         EXPECT_EQ(tarvik.Attr(2, 55), 0x7C);
         input.PushKey(keys::AltF(3), platform::kAltShift);
       },
       [&] {
         // Still held: the internal RAM page, ruler digits over the bytes.
         EXPECT_NE(tarvik.Row(5).find(" Internal RAM "), std::string::npos);
         const std::string ruler = tarvik.Text(6, 4, 69);
         EXPECT_EQ(ruler, "========0===1===2===3===4===5===6===7===8===9===A===B===C===D===E===F");
         EXPECT_EQ(tarvik.Text(7, 4, 10), "0000:\xBA 00 ");
         EXPECT_EQ(tarvik.Text(15, 4, 10), "0080:\xBA FF ");
         EXPECT_EQ(tarvik.Text(16, 4, 10), "0090:\xBA FF ");
         for (int k = 0; k < 16; ++k) {
           const std::size_t digit = ruler.find("0123456789ABCDEF"[k], 8);
           EXPECT_EQ(tarvik.Row(15).substr(3 + digit - 1, 3), mcs51::HexByteText(Internal(0x80 + k)) + " ")
               << k;
         }
         input.PushKey(keys::AltF(4), platform::kAltShift);
         input.PushKey(keys::AltF(9), platform::kAltShift);
       },
       [&] {
         EXPECT_EQ(Message(), "Use the arrow KeyPad to list this array. (F10 to cancel.)");
         tarvik.Keys({keys::kCtrlEnd});
       },
       [&] {
         EXPECT_NE(tarvik.Row(5).find(" Auxiliary RAM "), std::string::npos);
         EXPECT_EQ(tarvik.Text(7, 4, 5), "FFFE:");
         EXPECT_EQ(tarvik.Text(8, 4, 5), "000E:");
         tarvik.Keys({keys::kCtrlHome, keys::kUp});
       },
       [&] {
         EXPECT_EQ(tarvik.Text(7, 4, 5), "FFF0:");
         tarvik.Keys({keys::kPgDn, keys::kPgDn, keys::F(1)});
       },
       [&] {
         EXPECT_EQ(tarvik.Text(7, 4, 5), "01F0:");
         EXPECT_EQ(tarvik.Beeps(), 1);
         tarvik.Keys({keys::F(10)});
         input.PushShiftState(0);
       },
       [&] {
         EXPECT_EQ(tarvik.Session().view.AuxPageAddr, 0x01F0);
         EXPECT_EQ(tarvik.Row(25), kDefaultBar);
         EXPECT_EQ(tarvik.Row(3).substr(0, 12), "SAM$PLE: DO;");
       }});
}

TEST_F(TarvikScreenTest, EditingTheInternalRamPage) {
  platform::ScriptedInput& input = tarvik.scripted;
  tarvik.Run({[&] {
                input.PushShiftState(platform::kAltShift);
                input.PushKey(keys::AltF(2), platform::kAltShift);
              },
              [&] {
                EXPECT_EQ(tarvik.Beeps(), 1);  // no editing of the SFR page
                input.PushKey(keys::AltF(3), platform::kAltShift);
                input.PushKey(keys::AltF(2), platform::kAltShift);
                input.PushShiftState(0);
              },
              [&] {
                EXPECT_EQ(Message(), "Warning: No change PC,PSW etc..");
                tarvik.Keys({keys::kUp});
              },
              [&] {
                EXPECT_EQ(tarvik.Beeps(), 2);
                for (int i = 0; i < 8; ++i) tarvik.Keys({keys::kDown});
              },
              [&] {
                // The line of 80h; blanks must stay where they are.
                EXPECT_EQ(tarvik.Attr(15, 10), 0x2F);
                tarvik.scripted.PushText("1 2\r");
              },
              [&] {
                EXPECT_EQ(Message(), "Invalid format.");
                tarvik.Keys({keys::kHome});
                tarvik.scripted.PushText(" 12");
                tarvik.Keys({keys::kRight, keys::kRight});
                tarvik.scripted.PushText("1G\r");
              },
              [&] {
                EXPECT_EQ(Internal(0x80), 0x12);
                EXPECT_EQ(Internal(0x81), 0x01);
                EXPECT_EQ(Internal(0x82), 0xFF);
                input.PushShiftState(platform::kAltShift);
                input.PushKey(keys::AltF(6), platform::kAltShift);
              },
              [&] {
                EXPECT_EQ(tarvik.Text(3, 56, 12), " P0  =  12H ");
                input.PushShiftState(0);
              }});
}

TEST_F(TarvikScreenTest, MouseClicksAndMotion) {
  const auto mouse = [&](int x, int y, platform::MouseAction action, std::uint8_t buttons) {
    platform::MouseEvent event;
    event.x = x;
    event.y = y;
    event.action = action;
    event.buttons = buttons;
    tarvik.scripted.PushMouse(event);
  };
  tarvik.Run({[&] {
                // 64 units down and 64 right in one go: one step down.
                mouse(10, 5, platform::MouseAction::Move, 0);
                mouse(18, 9, platform::MouseAction::Move, 0);
              },
              [&] {
                EXPECT_EQ(tarvik.Session().currentStatement->Number, 10);
                mouse(18, 9, platform::MouseAction::Move, 0);
                mouse(24, 9, platform::MouseAction::Move, 0);
              },
              [&] {
                // 48 units to the right are not enough yet.
                EXPECT_EQ(tarvik.Session().currentStatement->Number, 10);
                mouse(25, 9, platform::MouseAction::Move, 0);
              },
              [&] {
                EXPECT_EQ(tarvik.Session().currentStatement->Number, 12);
                mouse(25, 9, platform::MouseAction::Down, platform::kRightButton);
              },
              [&] {
                EXPECT_EQ(tarvik.Row(25).substr(64, 8), "F9Offset");
                tarvik.Keys({keys::kEsc});
                mouse(25, 9, platform::MouseAction::Up, 0);
                mouse(25, 9, platform::MouseAction::Down, platform::kLeftButton);
              },
              [&] {
                EXPECT_EQ(tarvik.Text(2, 26, 4), "0008");
                mouse(25, 9, platform::MouseAction::Down, platform::kMiddleButton);
              },
              [&] { EXPECT_EQ(tarvik.Beeps(), 1); }});
}

TEST_F(TarvikScreenTest, TerminationSignalEndsThroughTheReport) {
  WatchTerminationSignals();
  tarvik.Run({[&] { std::raise(SIGTERM); }}, 1);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  EXPECT_EQ(tarvik.Report(), "Ended by SIGTERM: the session was closed from outside.\n");
}

}  // namespace
}  // namespace textdbg
