// simdbg --history in the running debugger: the Debug menu's moves back on
// the SDCC example and on a program that echoes its serial line. After a
// move every window shows the program as it was at that point, the run
// status says the view is in the past, and the next step forward goes on
// from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/run_status/run_status_view.h"
#include "frontend/serial_window/serial_view.h"
#include "frontend/serial_window/serial_window.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "core/history/cut_notice.h"
#include "mcs51/hex_text.h"
#include "target/target.h"
#include "tests/frontend/sdcc/sdcc_build.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/desktop.h"

namespace keys = platform::keys;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBound = std::size_t{64} << 20;
// Sends back what its serial line receives.
constexpr const char* kEchoProgram = "tests/fixtures/frontend/serial/program.hex";
constexpr const char* kEchoListing = "tests/fixtures/frontend/serial/ECHO.LST";

// A debugger session with the run recorded.
class RecordedSession {
 public:
  RecordedSession(const std::string& name, const std::vector<fs::path>& files, std::size_t bound = kBound)
      : run(name, files) {
    run.settings.historyBytes = bound;
    run.WorkInDirectory();
  }

  void Command(ui::TCommand command) {
    ui::TEvent event = ui::TEvent::Command(command);
    run.app->HandleEvent(event);
    run.session->RunUntilIdle();
  }
  TListingWindow* Open(const std::string& name) {
    ListingFileName = name;
    run.app->OpenListing(ui::TRect(0, 1, 60, 16));
    run.session->RunUntilIdle();
    return dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
  }
  // The screen right of the listing windows, where the CPU window shows.
  std::string RightOfListings() const {
    std::string right;
    for (int y = 1; y < run.session->display.Height() - 1; ++y)
      right += run.session->display.Shown().RowText(y).substr(60) + "\n";
    return right;
  }
  static int Cursor(const TListingWindow* window) { return window->Viewer->CursorLine(); }

  DebuggerSession run;
};

bool ShowsPast() { return RunStatusPtr->InPast && RunStatusPtr->InPast(); }

std::vector<fs::path> SdccFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(SdccBuildDirectory("small"))) files.push_back(entry.path());
  return files;
}

class MovesBackOnTheExample : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent("small")) GTEST_SKIP() << "SDCC did not build the example";
    recorded.emplace("moves_back", SdccFiles());
    recorded->run.settings.programFile = "blink.ihx";
    recorded->run.answerBoxes = false;
    recorded->run.Start();
  }

  std::optional<RecordedSession> recorded;
};

// Each step back in the C window shows the program as the step forward to
// that line left it: the cursor line, the CPU window's registers, the
// cycle count. A step forward then goes on from there, in the present.
TEST_F(MovesBackOnTheExample, StepBackInTheCWindowShowsEachEarlierLineWithItsValues) {
  recorded->Command(cmViewCpu);
  TListingWindow* c = recorded->Open("blink.c");
  ASSERT_NE(c, nullptr);
  struct Point {
    int cursor;
    std::string start;
    std::int32_t cycles;
    std::string cpu;
  };
  const auto here = [&] { return Point{RecordedSession::Cursor(c), StartText, CycleCount, recorded->RightOfListings()}; };
  const auto expectAt = [&](const Point& point, std::size_t n) {
    EXPECT_EQ(RecordedSession::Cursor(c), point.cursor) << n;
    EXPECT_EQ(StartText, point.start) << n;
    EXPECT_EQ(CycleCount, point.cycles) << n;
    EXPECT_EQ(recorded->RightOfListings(), point.cpu) << n;
  };
  std::vector<Point> points;
  for (int n = 0; n < 8; ++n) {
    recorded->Command(cmStep);
    points.push_back(here());
  }
  ASSERT_NE(points[2].cpu, points[6].cpu) << "the steps change registers";
  EXPECT_FALSE(ShowsPast());
  for (std::size_t n = 6; n >= 1; --n) {
    recorded->Command(cmStepBack);
    expectAt(points[n], n);
    EXPECT_TRUE(ShowsPast());
    EXPECT_TRUE(recorded->run.session->ScreenContains("Past Start=" + points[n].start)) << n;
  }
  recorded->Command(cmStep);
  expectAt(points[2], 2);
  EXPECT_FALSE(ShowsPast()) << "the record after the point stepped from is dropped";
  EXPECT_FALSE(recorded->run.session->ScreenContains("Past Start="));
  recorded->Command(cmStepBack);
  expectAt(points[1], 1);
}

// In the linker's listing a step back goes to the last of its lines, one
// instruction of the program; from the CPU window one instruction, the
// CPU window staying the active one.
TEST_F(MovesBackOnTheExample, StepBackGoesByListingLinesAndByInstructionsFromTheCpuWindow) {
  TListingWindow* rst = recorded->Open("blink.rst");
  ASSERT_NE(rst, nullptr);
  struct Point {
    int cursor;
    std::string start;
    std::int32_t cycles;
  };
  std::vector<Point> points;
  for (int n = 0; n < 5; ++n) {
    points.push_back({RecordedSession::Cursor(rst), StartText, CycleCount});
    recorded->Command(cmStep);
  }
  for (std::size_t n = 4; n >= 2; --n) {
    recorded->Command(cmStepBack);
    EXPECT_EQ(RecordedSession::Cursor(rst), points[n].cursor) << n;
    EXPECT_EQ(StartText, points[n].start) << n;
    EXPECT_EQ(CycleCount, points[n].cycles) << n;
  }
  recorded->Command(cmViewCpu);
  ASSERT_EQ(ui::TApplication::DeskTop->Current, CpuWindow);
  recorded->Command(cmStepBack);
  EXPECT_EQ(StartText, points[1].start);
  EXPECT_EQ(CycleCount, points[1].cycles);
  EXPECT_EQ(ui::TApplication::DeskTop->Current, CpuWindow);
}

// Run back stops at each earlier arrival at the break line, latest first,
// then at the start of the record; from there it has nowhere to go.
TEST_F(MovesBackOnTheExample, RunBackStopsAtEachEarlierArrivalAtTheBreakLineThenAtTheStart) {
  recorded->run.answerBoxes = true;
  TListingWindow* c = recorded->Open("blink.c");
  ASSERT_NE(c, nullptr);
  recorded->Command(cmStep);
  const std::optional<int> toggle = c->Viewer->FindAddress(StartText);
  ASSERT_TRUE(toggle);
  std::string breakAddress;
  for (const core::TListingLine& line : c->Viewer->ListingLines)
    if (line.Text.find("led = !led") != std::string::npos) breakAddress = line.Text.substr(0, 4);
  ASSERT_TRUE(c->Viewer->GotoAddress(breakAddress));
  recorded->Command(cmToggleBreak);
  ASSERT_EQ(BreakText, breakAddress);
  std::vector<std::int32_t> arrivals;
  for (int n = 0; n < 40; ++n) {
    recorded->Command(cmStep);
    if (StartText == breakAddress) arrivals.push_back(CycleCount);
  }
  ASSERT_GE(arrivals.size(), 2u);
  recorded->Command(cmStep);  // off the break line, if the last step ended on it
  recorded->run.boxes.clear();  // the steps that stopped at the break line said so
  for (std::size_t n = arrivals.size(); n-- > arrivals.size() - 2;) {
    recorded->Command(cmRunBack);
    EXPECT_EQ(StartText, breakAddress);
    EXPECT_EQ(CycleCount, arrivals[n]) << n;
    EXPECT_EQ(c->Viewer->FindAddress(breakAddress), RecordedSession::Cursor(c));
  }
  recorded->Command(cmResetBreak);
  recorded->Command(cmRunBack);
  EXPECT_EQ(StartText, "0000");
  EXPECT_EQ(CycleCount, 0);
  recorded->Command(cmRunBack);
  EXPECT_EQ(StartText, "0000");
  EXPECT_TRUE(recorded->run.boxes.empty()) << "a record that was never cut says nothing";
}

// Step out back from inside wait() goes to the call in main.
TEST_F(MovesBackOnTheExample, StepOutBackGoesToTheCall) {
  TListingWindow* c = recorded->Open("blink.c");
  ASSERT_NE(c, nullptr);
  std::string inWait;
  std::string beforeCall;
  for (const core::TListingLine& line : c->Viewer->ListingLines)
    if (line.Text.find("sum = 0") != std::string::npos) inWait = line.Text.substr(0, 4);
  for (int n = 0; n < 20 && StartText != inWait; ++n) recorded->Command(cmStep);
  ASSERT_EQ(StartText, inWait);
  const std::optional<int> callLine = c->Viewer->FindAddress(StartText);
  recorded->Command(cmStepOutBack);
  const std::uint16_t pc = mcs51::HexWord(StartText);
  EXPECT_TRUE(TargetPtr->ReadCode(pc) == 0x12 || (TargetPtr->ReadCode(pc) & 0x1F) == 0x11)
      << "an LCALL or ACALL at " << StartText;
  EXPECT_NE(c->Viewer->CursorLine(), callLine);
  EXPECT_NE(c->Viewer->ListingLines[static_cast<std::size_t>(c->Viewer->CursorLine())].Text.find("wait("),
            std::string::npos);
}

TEST(MovesBack, TheDebugMenuOffersThemOnlyWithTheRecordedRun) {
  for (const bool recordedRun : {false, true}) {
    DebuggerSession run("moves_back_menu");
    if (recordedRun) run.settings.historyBytes = kBound;
    run.Start();
    run.boxes.clear();
    run.answerKey = keys::kEsc;
    run.Keys({keys::Alt('D')});  // the open menu waits for a key: the screen is kept
    ASSERT_FALSE(run.boxes.empty());
    const std::string& menu = run.boxes.front();
    for (const char* item : {"Step back", "Run back", "Step out back", "Shift-F8", "Shift-F4", "Shift-F7"})
      EXPECT_EQ(menu.find(item) != std::string::npos, recordedRun) << item << "\n" << menu;
    EXPECT_NE(menu.find("Step out"), std::string::npos) << menu;
  }
}

// A record cut to its bound says so once, when a move reaches its start.
TEST(MovesBack, ReachingTheStartOfACutRecordSaysSoOnce) {
  RecordedSession recorded("moves_back_cut", {kEchoProgram, kEchoListing}, 1);
  recorded.run.Start();
  ASSERT_NE(recorded.Open("ECHO.LST"), nullptr);
  recorded.run.session->Key(keys::CtrlF(4));
  recorded.run.session->input.OnEmptyPolls(40, [](platform::ScriptedInput& input) { input.PushKey(keys::kEsc); });
  recorded.run.session->RunUntilIdle();
  recorded.run.boxes.clear();
  recorded.Command(cmRunBack);
  ASSERT_EQ(recorded.run.boxes.size(), 1u);
  EXPECT_NE(recorded.run.boxes[0].find(core::HistoryCutText(1).substr(0, 30)), std::string::npos) << recorded.run.boxes[0];
  EXPECT_NE(StartText, "0000") << "the start of the run was dropped";
  recorded.Command(cmRunBack);
  recorded.Command(cmStepBack);
  EXPECT_EQ(recorded.run.boxes.size(), 1u);
}

constexpr const char* kEchoNeverReached = "001E";
constexpr const char* kEchoTakesByte = "0013";  // MOV A,SBUF

class MovesBackOnTheSerialLine : public ::testing::Test {
 protected:
  void SetUp() override {
    recorded.run.settings.peripherals.on = true;
    recorded.run.Start();
    echo = recorded.Open("ECHO.LST");
    ASSERT_NE(echo, nullptr);
    recorded.Command(cmViewSerial);
    serial = FindSerialWindow(*ui::TApplication::DeskTop);
    ASSERT_NE(serial, nullptr);
  }
  // Types into the Serial window, then runs from the listing until Esc.
  void TypeAndRun(const std::string& typed) {
    serial->Select();
    recorded.run.session->Text(typed);
    recorded.run.session->RunUntilIdle();
    echo->Select();
    echo->Viewer->GotoAddress(kEchoNeverReached);
    recorded.run.session->Key(keys::F(4));
    recorded.run.session->input.OnEmptyPolls(40, [](platform::ScriptedInput& input) { input.PushKey(keys::kEsc); });
    recorded.run.session->RunUntilIdle();
  }
  std::string SerialText() const {
    std::string text;
    const TTerminalText& terminal = serial->View->Text();
    for (std::size_t i = 0; i < terminal.RowCount(); ++i) text += terminal.Row(i);
    return text;
  }

  RecordedSession recorded{"moves_back_serial", {kEchoProgram, kEchoListing}};
  TListingWindow* echo = nullptr;
  TSerialWindow* serial = nullptr;
};

// The Serial window goes back to what the chip had sent by each point; a
// run from there goes on without what was typed later.
TEST_F(MovesBackOnTheSerialLine, TheSerialWindowShowsWhatHadBeenSentByThen) {
  TypeAndRun("a");
  TypeAndRun("b");
  ASSERT_EQ(SerialText(), "ab");
  echo->Viewer->GotoAddress(kEchoTakesByte);
  recorded.Command(cmToggleBreak);
  recorded.Command(cmRunBack);
  EXPECT_EQ(StartText, kEchoTakesByte);
  EXPECT_EQ(SerialText(), "a");
  EXPECT_TRUE(recorded.run.session->ScreenContains("\xB3" "a ")) << recorded.run.ScreenText();
  recorded.Command(cmRunBack);
  EXPECT_EQ(StartText, kEchoTakesByte);
  EXPECT_EQ(SerialText(), "");
  recorded.Command(cmResetBreak);
  TypeAndRun("");
  EXPECT_EQ(SerialText(), "a") << "the b typed later is gone with the rest of that future";
}

}  // namespace
