// Listing windows in the running debugger on the example program: colours
// of the cursor, start and break lines, stepping across windows, Animate,
// Run till cursor, value editing, Search for Text and the desktop file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/listing_window/value_text.h"
#include "frontend/run_status/run_status_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "platform/cp866.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/desktop.h"
#include "ui/input_line.h"

using namespace frontend;

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

// The example program's files, copied so that the debugger may write its
// desktop file and the tests may remove a listing or the map.
std::vector<fs::path> ExampleFiles() {
  std::vector<fs::path> files;
  for (const char* name : {"MAIN.LST", "BUFFER.LST", "PROGRAM.MAP", "PROGRAM.HEX"})
    files.push_back(fs::path("examples") / name);
  return files;
}

struct ListingWindowTest : ::testing::Test {
  ListingWindowTest() {
    run.WorkInDirectory();
    run.answerBoxes = false;
    run.Start();
  }

  TListingWindow* Open(const std::string& fileName) {
    ListingFileName = fileName;
    run.app->OpenListing(ui::TRect(0, 0, 65, 18));
    auto* window = dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
    EXPECT_NE(window, nullptr) << fileName;
    return window;
  }

  void Press(keys::KeyCode key) {
    run.session->Key(key);
    run.session->RunUntilIdle();
  }

  // Sends a command to the focused view, as a key bound to it would.
  void Command(ui::TCommand command) {
    ui::TEvent event = ui::TEvent::Command(command);
    run.app->HandleEvent(event);
  }

  // The screen row that shows text, or -1.
  int RowOf(const std::string& utf8) { return run.session->Find(platform::Utf8ToCp866(utf8)).second; }

  TListingView& View(TListingWindow* window) { return *window->Viewer; }

  // The cursor line's text from listing column 30 on.
  std::string CursorSource(TListingWindow* window) {
    const TListingView& view = View(window);
    return view.ListingLines[static_cast<std::size_t>(view.CursorLine())].Text.substr(29);
  }

  const core::TListingLine& LineAt(TListingWindow* window, const char* address) {
    const std::optional<int> n = View(window).FindAddress(address);
    EXPECT_TRUE(n) << address;
    return View(window).ListingLines[static_cast<std::size_t>(n.value_or(0))];
  }

  std::uint8_t AttributeOfText(const char* source) {
    const auto [x, y] = run.session->Find(source);
    EXPECT_GE(y, 0) << source;
    return run.session->AttributeAt(x, y);
  }

  DebuggerSession run{"listing", ExampleFiles()};
};

TEST_F(ListingWindowTest, CursorStartAndBreakLinesInTheirColours) {
  TListingWindow* main = Open("MAIN.LST");
  ASSERT_NE(main, nullptr);
  View(main).GotoAddress("0039");
  Command(cmSetStart);
  View(main).GotoAddress("003C");
  Command(cmToggleBreak);
  View(main).GotoAddress("0041");
  run.session->RunUntilIdle();

  EXPECT_EQ(StartText, "0039");
  EXPECT_EQ(BreakText, "003C");
  EXPECT_EQ(AttributeOfText("MOV     LAMPS,#0FFH"), 0x07);
  EXPECT_EQ(AttributeOfText("MAINLP: INC     TICKS"), 0x47);
  EXPECT_EQ(AttributeOfText("JNB     FULL,MAINLP"), 0x1E);
  EXPECT_EQ(AttributeOfText("LCALL   FILLBUF"), 0x70);
  EXPECT_EQ(run.session->AttributeAt(60, RowOf("LCALL   FILLBUF")), 0x7F);
  // The stop point follows the cursor; the frame shows its address and bytes.
  EXPECT_EQ(StopText, "0041");
  EXPECT_TRUE(run.session->ScreenContains("Start=0039  Stop=0041"));
  EXPECT_EQ(run.session->Row(18).substr(3, 13), " 0041 3008F8 ");
  EXPECT_EQ(run.session->AttributeAt(4, 18), 0x7F);

  Press(keys::kDown);
  EXPECT_EQ(StopText, "0044");

  // Toggle twice removes the break point; on another line it moves there.
  View(main).GotoAddress("003C");
  Command(cmToggleBreak);
  EXPECT_EQ(BreakText, "");
  Command(cmToggleBreak);
  View(main).GotoAddress("0049");
  Command(cmToggleBreak);
  EXPECT_EQ(BreakText, "0049");
}

TEST_F(ListingWindowTest, InactiveWindowsCursorLineTakesTheNormalColour) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0044");
  const std::uint8_t normal = View(main).MapColor(1);
  TListingWindow* buffer = Open("BUFFER.LST");
  buffer->MoveTo(30, 2);
  run.session->RunUntilIdle();
  EXPECT_EQ(AttributeOfText("ACALL   COPYBUF"), normal);
  EXPECT_NE(normal, 0x1E);
}

TEST_F(ListingWindowTest, StepIntoTheOtherModuleActivatesItsWindow) {
  TListingWindow* buffer = Open("BUFFER.LST");
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("003E");
  StartText = "003E";  // LCALL FILLBUF
  Press(keys::F(8));

  EXPECT_EQ(StartText, "0100");
  EXPECT_EQ(ui::TApplication::DeskTop->Current, buffer);
  EXPECT_EQ(CursorSource(buffer).substr(0, 15), "FILLBUF: INC   ");
  EXPECT_EQ(View(buffer).FirstLine, View(buffer).CursorLine());
  // Back in MAIN the call stays where it was, and the start line is there
  // when FILLBUF returns.
  EXPECT_EQ(View(main).CursorLine(), *View(main).FindAddress("003E"));
  EXPECT_EQ(View(main).HelpCtx, hcListing);
}

TEST_F(ListingWindowTest, StepGoesOnThroughCodeNoWindowShows) {
  Open("MAIN.LST");
  TargetPtr->WriteSfr(0x3F, 0x81);  // the stack as START sets it
  StartText = "003E";
  Press(keys::F(8));
  // FILLBUF ran to its end: the next line shown is after the call.
  EXPECT_EQ(StartText, "0041");
  EXPECT_GT(CycleCount, 100);
}

// A terminal resized while a command steps or runs, with no event loop to
// read the resize, is laid out and drawn before the command ends: the
// status line stands at the new bottom by the command's next look at the
// keyboard after the one that found it resized.
TEST_F(ListingWindowTest, ATerminalResizedDuringARunIsLaidOutBeforeTheRunEnds) {
  const struct {
    const char* name;
    keys::KeyCode key;
    const char* cursor;  // 0000: never reached again, and no stop point
    const char* statusText;
    bool endsWithBox;
  } cases[] = {
      {"Step through code no window shows", keys::F(8), "0049", "Исполнение по Шагам.", false},
      {"Animate", keys::AltF(8), "0049", "Исполнение по Шагам.", false},
      {"Run till cursor", keys::F(4), "0000", "Прогон в Реальном Времени", true},
      {"Run non-Stop", keys::CtrlF(4), "0000", "Прогон в Реальном Времени", true},
      {"RunRefresh", keys::AltF(4), "0000", "Прогон, Приостановка у курсора", false},
  };
  ui::THeadlessSession& session = *run.session;
  for (const auto& c : cases) {
    session.display.SetSize(80, 25);  // back from the last case, as the terminal tells
    platform::InputEvent resize;
    resize.kind = platform::EventKind::Resize;
    session.input.PushEvent(resize);
    session.RunUntilIdle();
    TListingWindow* main = Open("MAIN.LST");
    View(main).GotoAddress(c.cursor);
    TargetPtr->WriteSfr(0x3F, 0x81);  // the stack as START sets it
    StartText = "003E";               // LCALL FILLBUF, whose code no window shows
    session.RunUntilIdle();
    const std::string statusText = platform::Utf8ToCp866(c.statusText);
    bool resized = false;
    int looks = 0;
    std::string bottom;
    session.input.OnEmptyPolls(1, [&](platform::ScriptedInput& input) {
      if (!resized) {
        // Resized once the command has begun, which its status line shows;
        // a command that never shows it is ended, and the case fails.
        if (session.display.Shown().RowText(24).find(statusText) == std::string::npos) {
          if (++looks == 1000) input.PushKey(keys::kEsc);
          return;
        }
        session.display.SetSize(100, 30);
        resized = true;
        return;
      }
      if (!bottom.empty()) return;
      bottom = session.display.Shown().RowText(29);
      input.PushKey(keys::kEsc);
    });
    if (c.endsWithBox) session.WhenIdle([&] { session.Key(keys::kEnter); });
    Press(c.key);
    session.input.OnEmptyPolls(0, nullptr);
    EXPECT_NE(bottom.find(statusText), std::string::npos) << c.name << ": " << bottom;
    EXPECT_EQ(ui::TApplication::DeskTop->Size, (ui::TPoint{100, 28})) << c.name;
  }
}

// Esc ends the stepping, yet the step it ended has run: its line is shown.
TEST_F(ListingWindowTest, EscDuringAStepStillShowsTheNewStartLine) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0049");
  StartText = "0030";
  run.session->RunUntilIdle();
  run.session->Key(keys::kEsc);  // read after the first step
  Command(cmStep);
  EXPECT_EQ(StartText, "0033");
  EXPECT_EQ(View(main).CursorLine(), *View(main).FindAddress("0033"));
}

TEST_F(ListingWindowTest, StepKeepsTheExecutedLinesResultsAsHistory) {
  TListingWindow* main = Open("MAIN.LST");
  StartText = "0033";  // MOV R0,#7FH
  View(main).GotoAddress("0033");
  run.session->RunUntilIdle();
  EXPECT_EQ(LineAt(main, "0033").Values, "R0=00  ");
  Press(keys::F(8));
  EXPECT_EQ(StartText, "0035");
  EXPECT_EQ(LineAt(main, "0033").Values, "\x0FR0=7F  R0=00  ");
  // The line the cursor moved to shows the current values of all operands.
  EXPECT_EQ(LineAt(main, "0035").Values, "A=00  ");
  // Clear Listing drops them all.
  Press(keys::CtrlF(9));
  EXPECT_FALSE(LineAt(main, "0033").Values);
}

TEST_F(ListingWindowTest, AnimateStepsThroughThisWindowAndPostsItselfAgain) {
  TListingWindow* buffer = Open("BUFFER.LST");
  TListingWindow* main = Open("MAIN.LST");
  StartText = "003C";  // INC TICKS, then LCALL FILLBUF
  ui::TEvent animate = ui::TEvent::Command(cmAnimate);
  run.app->HandleEvent(animate);

  // 003C ran in this window and keeps its result; the call led into BUFFER,
  // whose window now shows the start line and takes the next series.
  EXPECT_EQ(LineAt(main, "003C").Values.value_or("").substr(0, 7), "\x0FTICKS=");
  EXPECT_EQ(StartText, "0100");
  EXPECT_EQ(ui::TApplication::DeskTop->Current, buffer);
  EXPECT_TRUE(run.app->EventPending());
}

// Each step is shown once, in one frame, before the next step's pause,
// whichever window takes the series.
TEST_F(ListingWindowTest, AnimatePresentsOneFramePerStep) {
  Open("BUFFER.LST");
  Open("MAIN.LST");
  TargetPtr->WriteSfr(0x3F, 0x81);  // the stack as START sets it
  StartText = "003C";               // MAINLP: into BUFFER and back
  run.session->RunUntilIdle();
  const int framesBefore = run.session->display.PresentCount();
  const std::uint64_t msBefore = run.session->clock.Milliseconds();
  run.app->PutEvent(ui::TEvent::Command(cmAnimate));
  for (int series = 0; series < 4; ++series) {
    ui::TEvent event;
    run.app->GetEvent(event);
    run.app->HandleEvent(event);
  }
  const auto steps = static_cast<int>((run.session->clock.Milliseconds() - msBefore) / 200);
  EXPECT_GT(steps, 4);
  EXPECT_EQ(run.session->display.PresentCount() - framesBefore, steps);
}

TEST_F(ListingWindowTest, EscEndsAnimate) {
  Open("MAIN.LST");
  StartText = "0030";
  run.session->Key(keys::kEsc);  // read by the first step
  ui::TEvent animate = ui::TEvent::Command(cmAnimate);
  run.app->HandleEvent(animate);
  EXPECT_EQ(StartText, "0033");
  EXPECT_FALSE(run.app->EventPending());
}

TEST_F(ListingWindowTest, RunTillCursorStopsAtTheBreakPointWithItsBox) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("003E");
  Command(cmToggleBreak);
  StartText = "0039";
  View(main).GotoAddress("0049");
  run.session->RunUntilIdle();
  bool boxShown = false;
  run.session->WhenIdle([&] {
    boxShown = run.session->ScreenContains(platform::Utf8ToCp866("Останов в точке перехвата Break."));
    run.session->Key(keys::kEnter);
  });
  Press(keys::F(4));
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(StartText, "003E");
  EXPECT_EQ(CursorSource(main).substr(0, 23), "        LCALL   FILLBUF");
  EXPECT_EQ(run.app->GetHelpCtx(), hcListing);
}

// The line the cursor left shows no value read before the run.
TEST_F(ListingWindowTest, RunTillCursorLeavesNoValuesFromBeforeTheRun) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("003E");
  Command(cmToggleBreak);
  StartText = "0039";
  View(main).GotoAddress("0049");
  run.session->RunUntilIdle();
  ASSERT_TRUE(LineAt(main, "0049").Values);
  run.session->WhenIdle([&] { run.session->Key(keys::kEnter); });
  Press(keys::F(4));
  EXPECT_EQ(StartText, "003E");
  EXPECT_FALSE(LineAt(main, "0049").Values);
}

TEST_F(ListingWindowTest, RunTillCursorDropsABreakPointRightBeforeTheCursor) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0049");  // two bytes before the cursor line
  Command(cmToggleBreak);
  StartText = "0039";
  View(main).GotoAddress("004B");
  run.session->RunUntilIdle();
  Press(keys::F(4));
  EXPECT_EQ(StartText, "004B");
  EXPECT_EQ(BreakText, "");
}

TEST_F(ListingWindowTest, EscInterruptsARunAndKeepsTheStartPoint) {
  TListingWindow* main = Open("MAIN.LST");
  StartText = "0039";
  View(main).GotoAddress("0000");  // never reached again; 0000 also means no stop
  run.session->RunUntilIdle();
  bool boxShown = false;
  run.session->WhenIdle([&] {
    boxShown = run.session->ScreenContains(platform::Utf8ToCp866("Принудительный останов произведен."));
    run.session->Key(keys::kEnter);
  });
  run.session->Key(keys::F(4));
  run.session->Key(keys::kEsc);  // waits for the engine's keyboard poll
  run.session->RunUntilIdle();
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(StartText, "0039");
  EXPECT_GT(CycleCount, 1000);
}

TEST_F(ListingWindowTest, RunRefreshPassesTheCursorUntilEsc) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("003E");
  Command(cmToggleBreak);  // RunRefresh never stops at the break point
  StartText = "0039";
  View(main).GotoAddress("003C");
  run.session->RunUntilIdle();
  run.session->Key(keys::AltF(4));
  run.session->Key(keys::kEsc);  // waiting when the run first arrives at the cursor
  run.session->RunUntilIdle();
  EXPECT_EQ(StartText, "0039");
  EXPECT_EQ(BreakText, "");
  EXPECT_EQ(run.app->GetHelpCtx(), hcListing);
}

TEST_F(ListingWindowTest, AMouseClickPutsTheCursorOnTheLineUnderIt) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0049");
  run.session->RunUntilIdle();
  const int row = RowOf("LCALL   FILLBUF");
  ASSERT_GE(row, 0);
  run.session->Click(10, row);
  run.session->RunUntilIdle();
  EXPECT_EQ(CursorSource(main).substr(0, 23), "        LCALL   FILLBUF");
  EXPECT_EQ(StopText, "003E");
}

TEST_F(ListingWindowTest, BreakAndStartOnNonCodeLinesOnlyBeep) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0030");
  Press(keys::kUp);  // the CSEG line
  ASSERT_FALSE(View(main).ListingLines[static_cast<std::size_t>(View(main).CursorLine())].IsCode());
  StartText = "0039";
  Press(keys::F(2));
  Press(keys::CtrlF(8));
  EXPECT_EQ(StartText, "0039");
  EXPECT_EQ(BreakText, "");
}

TEST_F(ListingWindowTest, EditedValuesGoToTheTargetAndRefusedOnesNowhere) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0049");  // MOV TOTAL,R7
  run.session->RunUntilIdle();
  Press(keys::kTab);
  EXPECT_EQ(run.app->GetHelpCtx(), hcEditLine);
  EXPECT_EQ(main->EditLine->Text(), "    TOTAL=00  R7=00  ");
  for (int i = 0; i < 10; ++i) run.session->Key(keys::kRight);
  run.session->Text("5a");
  Press(keys::kEnter);
  EXPECT_EQ(TargetPtr->ReadInRam(0x31), 0x5A);
  EXPECT_EQ(LineAt(main, "0049").Values, "TOTAL=5A  R7=00  ");
  EXPECT_EQ(run.app->GetHelpCtx(), hcListing);

  Press(keys::kTab);
  for (int i = 0; i < 10; ++i) run.session->Key(keys::kRight);
  run.session->Text("G1");
  std::string box;
  run.session->WhenIdle([&] {
    box = run.session->ScreenText();
    run.session->Key(keys::kEnter);
  });
  Press(keys::kEnter);
  EXPECT_NE(box.find(platform::Utf8ToCp866("Неверный ввод для TOTAL=")), std::string::npos);
  EXPECT_EQ(TargetPtr->ReadInRam(0x31), 0x5A);
}

TEST_F(ListingWindowTest, TabOnALineWithoutOperandsStaysInTheListing) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("003E");  // LCALL FILLBUF: no items
  Press(keys::kTab);
  EXPECT_EQ(run.app->GetHelpCtx(), hcListing);
  EXPECT_FALSE(main->EditLine->GetState(ui::sfSelected));
}

TEST_F(ListingWindowTest, SearchForTextLooksBelowTheCursorOnly) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0049");
  const struct {
    const char* text;
    const char* found;
  } finds[] = {{"delay", "        ACALL   DELAY"},
               {"delay", "DELAY:  MOV     R6,#3"},
               {"0070 DE", "        DJNZ    R6,DELAY1"}};
  for (const auto& find : finds) {
    run.session->WhenIdle([&] {
      run.session->Text(find.text);
      run.session->Key(keys::kEnter);
    });
    Command(cmSearchText);
    EXPECT_EQ(CursorSource(main).substr(0, std::string(find.found).size()), find.found) << find.text;
  }

  std::string box;
  run.session->WhenIdle([&] {
    run.session->Text("mainlp: inc");
    run.session->Key(keys::kEnter);
  });
  run.session->WhenIdle([&] {
    box = run.session->ScreenText();
    run.session->Key(keys::kEnter);
  });
  const int before = View(main).CursorLine();
  Command(cmSearchText);
  EXPECT_NE(box.find(platform::Utf8ToCp866("Нет такого текста ниже курсора!")), std::string::npos);
  EXPECT_EQ(View(main).CursorLine(), before);
}

TEST_F(ListingWindowTest, DesktopFileKeepsTheWindowItsFileAndItsCursor) {
  TListingWindow* main = Open("MAIN.LST");
  View(main).GotoAddress("0049");
  main->MoveTo(4, 1);
  run.session->RunUntilIdle();
  run.Restart();

  auto* restored = dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Title, "MAIN.LST");
  EXPECT_EQ(restored->Origin, (ui::TPoint{4, 1}));
  EXPECT_EQ(View(restored).FileName, "MAIN.LST");
  EXPECT_EQ(View(restored).ModuleName, "MAIN");
  EXPECT_EQ(CursorSource(restored).substr(0, 24), "        MOV     TOTAL,R7");
  EXPECT_EQ(restored->EditLine, View(restored).EditLine);
  // Lines and symbols come from today's files.
  EXPECT_GT(View(restored).Symbols->DataSymbols.Count(), 0);
}

TEST_F(ListingWindowTest, RestoredWindowWithoutItsListingSaysSoInEveryRow) {
  Open("BUFFER.LST");
  run.session->RunUntilIdle();
  run.Stop();
  fs::remove(run.dir / "BUFFER.LST");
  run.Start();

  auto* restored = dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
  ASSERT_NE(restored, nullptr);
  EXPECT_FALSE(View(restored).HasLines());
  run.session->RunUntilIdle();

  const std::string notFound = platform::Utf8ToCp866("Листинг с этим именем не найден!!!");
  for (int row = 2; row < 18; ++row) EXPECT_EQ(run.session->Row(row).substr(1, notFound.size()), notFound) << row;
  // Commands on a view without lines do nothing.
  Press(keys::F(8));
  Press(keys::F(2));
  EXPECT_EQ(StartText, "0000");
}

TEST_F(ListingWindowTest, WithoutTheMapTheWindowOpensAfterItsBox) {
  fs::remove(run.dir / "PROGRAM.MAP");
  std::string box;
  run.session->WhenIdle([&] {
    box = run.session->ScreenText();
    run.session->Key(keys::kEnter);
  });
  TListingWindow* main = Open("MAIN.LST");
  EXPECT_NE(box.find(platform::Utf8ToCp866("Не могу открыть файл: program.map")), std::string::npos);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(View(main).FindAddress("0030"));  // absolute code needs no map
}

TEST_F(ListingWindowTest, AListingThatCannotBeOpenedOpensNoWindow) {
  std::string box;
  run.session->WhenIdle([&] {
    box = run.session->ScreenText();
    run.session->Key(keys::kEnter);
  });
  ListingFileName = "NOSUCH.LST";
  const std::size_t windows = ui::TApplication::DeskTop->Subviews().size();
  run.app->OpenListing(ui::TRect(0, 0, 65, 18));
  EXPECT_NE(box.find(platform::Utf8ToCp866("Не могу открыть файл: NOSUCH.LST")), std::string::npos);
  EXPECT_EQ(ui::TApplication::DeskTop->Subviews().size(), windows);
}

}  // namespace

// A listing of more lines than a 16-bit line number counts: the lines past
// 32,767 are drawn and reached, and the desktop file brings the window back
// on the same line.
TEST_F(ListingWindowTest, ALongListingIsShownAndReachedToItsEnd) {
  std::ifstream in(run.dir / "MAIN.LST", std::ios::binary);
  std::ofstream out(run.dir / "LONG.LST", std::ios::binary);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    out << line << '\n';
    if (n == 12)
      for (int filler = 0; filler < 40000; ++filler) out << "                      13     ; filler\r\n";
  }
  out.close();
  TListingWindow* window = Open("LONG.LST");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(View(window).GotoAddress("0049"));
  run.session->RunUntilIdle();
  EXPECT_GT(View(window).CursorLine(), 40000);
  EXPECT_GE(RowOf("MOV     TOTAL,R7"), 0);
  Press(keys::kCtrlPgDn);
  EXPECT_EQ(View(window).CursorLine(), static_cast<int>(View(window).ListingLines.size()) - 1);
  ASSERT_TRUE(View(window).GotoAddress("0049"));
  run.session->RunUntilIdle();
  run.Restart();

  auto* restored = dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(CursorSource(restored).substr(0, 24), "        MOV     TOTAL,R7");
  run.session->RunUntilIdle();
  EXPECT_GE(RowOf("MOV     TOTAL,R7"), 0);
}
