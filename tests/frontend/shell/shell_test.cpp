// Start-up, shutdown, desktop file, help key, key dispatch and the run
// status view of the whole debugger.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <tuple>

#include "frontend/memory_window/memory_window.h"
#include "frontend/run_status/run_status_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shell/desktop_stream_error.h"
#include "frontend/shell/fatal_line_report.h"
#include "frontend/shell/window_catalogue.h"
#include "platform/cp866.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/desktop.h"
#include "ui/help/help_file.h"

using namespace frontend;

namespace keys = platform::keys;

namespace {

const std::string kConfirmation = platform::Utf8ToCp866("Отладчик программу загрузил.");

std::vector<ui::TWindow*> StandardWindows() {
  return {RomWindow, InRamWindow, SfrWindow, AuxRamWindow, CpuWindow};
}

// Records the commands that reach it while it is the focused window.
class CommandRecorder : public ui::TWindow {
 public:
  CommandRecorder() : ui::TWindow(ui::TRect(0, 0, 20, 5), "probe", ui::wnNoNumber) {}
  void HandleEvent(ui::TEvent& event) override {
    if (event.What == ui::evCommand) commands.push_back(event.Message.Command);
    ui::TWindow::HandleEvent(event);
  }
  std::vector<ui::TCommand> commands;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(Shell, FirstStartLoadsTheProgramCreatesHiddenWindowsAndConfirms) {
  DebuggerSession run("first");
  run.Start();
  EXPECT_TRUE(run.BoxShowed(kConfirmation));
  EXPECT_EQ(TargetPtr->ReadCode(0x0000), 0x02);
  EXPECT_EQ(TargetPtr->ReadCode(0x0031), 0x81);
  for (ui::TWindow* window : StandardWindows()) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Owner, ui::TApplication::DeskTop);
    EXPECT_FALSE(window->GetState(ui::sfVisible));
  }
  EXPECT_EQ(static_cast<TMemoryWindow*>(SfrWindow)->Offset, 0x80);
  EXPECT_EQ(run.app->InstallDir, DebuggerSession::HelpDirectory() + "/");
  EXPECT_EQ(run.app->HelpFileName, DebuggerSession::HelpDirectory() + "/tkhelp.hlp");
}

TEST(Shell, NextStartRestoresWindowsPlacesAndStatesWithoutTheBox) {
  DebuggerSession run("restore");
  run.Start();
  run.Keys({keys::Alt('I'), keys::Alt('C')});
  InRamWindow->MoveTo(3, 4);
  run.Keys({keys::Alt('R'), keys::AltF(3)});  // shown, then closed again
  run.Restart();
  EXPECT_TRUE(run.boxes.empty());
  ASSERT_NE(InRamWindow, nullptr);
  EXPECT_TRUE(InRamWindow->GetState(ui::sfVisible));
  EXPECT_EQ(InRamWindow->Origin, (ui::TPoint{3, 4}));
  EXPECT_TRUE(CpuWindow->GetState(ui::sfVisible));
  EXPECT_FALSE(RomWindow->GetState(ui::sfVisible));
  EXPECT_FALSE(SfrWindow->GetState(ui::sfVisible));
  EXPECT_EQ(static_cast<TMemoryWindow*>(SfrWindow)->Offset, 0x80);
  EXPECT_EQ(ui::TApplication::DeskTop->Current, CpuWindow);
  // Deleting the file gives the first start again.
  run.Stop();
  std::filesystem::remove(run.dir / "tarvik.sav");
  run.Start();
  EXPECT_TRUE(run.BoxShowed(kConfirmation));
}

TEST(Shell, DamagedDesktopFileShowsTheStreamErrorAndStillGivesEveryWindow) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* box;
  };
  DebuggerSession first("damaged_source");
  first.Start();
  first.Stop();
  const std::string good = ReadFile(first.dir / "tarvik.sav");
  ASSERT_GT(good.size(), 100u);
  const Row rows[] = {
      {"truncated", good.substr(0, good.size() / 2), "Read beyond end of stream"},
      {"cut by one byte", good.substr(0, good.size() - 1), "Read beyond end of stream"},
      {"foreign", std::string("\x39\x30garbage", 9), "Get of unregistered type 12345"},
      {"zeros", std::string(64, '\0'), "Stream access error 2"},
      // A memory window's list box of no rows, in two columns.
      {"list of height 0", ReadFile("tests/fixtures/frontend/app/fuzz/list_box_of_height_zero.sav"),
       "Stream access error 137"},
  };
  for (const Row& row : rows) {
    DebuggerSession run(row.name);
    WriteFile(run.dir / "tarvik.sav", row.bytes);
    run.Start();
    EXPECT_TRUE(run.BoxShowed(row.box)) << row.name;
    EXPECT_TRUE(run.BoxShowed("File: tarvik.sav")) << row.name;
    EXPECT_TRUE(run.BoxShowed("Kept as tarvik.sav.damaged")) << row.name;
    EXPECT_FALSE(run.BoxShowed(kConfirmation)) << row.name;
    for (ui::TWindow* window : StandardWindows()) {
      ASSERT_NE(window, nullptr) << row.name;
      EXPECT_EQ(window->Owner, ui::TApplication::DeskTop) << row.name;
    }
    run.Keys({keys::Alt('C')});
    EXPECT_TRUE(CpuWindow->GetState(ui::sfVisible)) << row.name;
    // The save at exit writes a new file and leaves the damaged one beside.
    run.Stop();
    EXPECT_EQ(ReadFile(run.dir / "tarvik.sav.damaged"), row.bytes) << row.name;
    run.Restart();
    EXPECT_TRUE(run.boxes.empty()) << row.name;
    EXPECT_TRUE(CpuWindow->GetState(ui::sfVisible)) << row.name;
  }
}

// A FIFO would keep open() waiting for a writer that never comes.
TEST(Shell, DesktopFileThatIsNoRegularFileIsUnreadable) {
  DebuggerSession run("fifo");
  ASSERT_EQ(::mkfifo((run.dir / "tarvik.sav").c_str(), 0600), 0);
  run.Start();
  EXPECT_TRUE(run.BoxShowed("Cannot initialize stream, code " + std::to_string(ESPIPE)));
  EXPECT_TRUE(run.BoxShowed("Kept as tarvik.sav.damaged"));
  EXPECT_TRUE(std::filesystem::is_fifo(run.dir / "tarvik.sav.damaged"));
  run.Keys({keys::Alt('C')});
  EXPECT_TRUE(CpuWindow->GetState(ui::sfVisible));
}

TEST(Shell, ASecondDamagedDesktopFileIsKeptBesideTheFirst) {
  DebuggerSession run("damaged_twice");
  WriteFile(run.dir / "tarvik.sav.damaged", "first");
  WriteFile(run.dir / "tarvik.sav.damaged.1", "second");
  WriteFile(run.dir / "tarvik.sav", "third");
  run.Start();
  EXPECT_TRUE(run.BoxShowed("Kept as tarvik.sav.damaged.2"));
  run.Stop();
  EXPECT_EQ(ReadFile(run.dir / "tarvik.sav.damaged"), "first");
  EXPECT_EQ(ReadFile(run.dir / "tarvik.sav.damaged.1"), "second");
  EXPECT_EQ(ReadFile(run.dir / "tarvik.sav.damaged.2"), "third");
}

TEST(Shell, LoadingBannerOutlastsIdlePassesAfterARestore) {
  DebuggerSession run("banner");
  run.Start();
  run.Restart();
  ASSERT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.app->HelpCtx, hcLoading);
  const std::string banner = platform::Utf8ToCp866("Идет загрузка программы");
  for (int pass = 0; pass < 20; ++pass) {
    ui::TEvent idle;
    idle.What = ui::evNothing;
    run.app->HandleEvent(idle);
  }
  EXPECT_EQ(run.app->HelpCtx, hcLoading);
  run.session->RunUntilIdle();
  EXPECT_TRUE(run.session->ScreenContains(banner));
  run.Keys({keys::Alt('C')});
  EXPECT_EQ(run.app->HelpCtx, hcListing);
  EXPECT_FALSE(run.session->ScreenContains(banner));
}

TEST(Shell, MissingProgramHexEndsWithTheSystemErrorAndLeavesTheDesktopFile) {
  DebuggerSession run("nohex");
  std::filesystem::remove(run.dir / "program.hex");
  WriteFile(run.dir / "tarvik.sav", "keep me");
  try {
    run.Start();
    FAIL() << "start-up went on without program.hex";
  } catch (const TStartupEnd& end) {
    EXPECT_EQ(end.exitCode, 2);
    EXPECT_TRUE(end.toStandardError);
    EXPECT_NE(end.message.find("program.hex"), std::string::npos);
  }
  EXPECT_EQ(ReadFile(run.dir / "tarvik.sav"), "keep me");
  EXPECT_EQ(TargetPtr, nullptr);
}

// Opening a FIFO would wait for a writer, with the screen taken.
TEST(Shell, ProgramHexThatIsNoRegularFileEndsTheStartUp) {
  DebuggerSession run("hexfifo");
  std::filesystem::remove(run.dir / "program.hex");
  ASSERT_EQ(::mkfifo((run.dir / "program.hex").c_str(), 0600), 0);
  try {
    run.Start();
    FAIL() << "start-up went on with a FIFO for program.hex";
  } catch (const TStartupEnd& end) {
    EXPECT_NE(end.exitCode, 0);
    EXPECT_EQ(end.message, "program.hex: not a regular file");
  }
}

TEST(Shell, ProgramHexIsFoundWhateverItsCase) {
  DebuggerSession run("upper");
  std::filesystem::rename(run.dir / "program.hex", run.dir / "PROGRAM.HEX");
  run.Start();
  EXPECT_EQ(TargetPtr->ReadCode(0x0000), 0x02);
}

TEST(Shell, MissingOrEmptyIcdWithoutAnInstalledHelpFileEndsAtOnceWithAFailure) {
  for (const std::optional<std::string>& icd : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    DebuggerSession run("noicd");
    run.settings.icdVariable = icd;
    run.settings.installedHelpDirectory = run.dir.string();  // holds no help file
    try {
      run.Start();
      FAIL() << "start-up went on without ICD";
    } catch (const TStartupEnd& end) {
      EXPECT_EQ(end.exitCode, EXIT_FAILURE);
      EXPECT_FALSE(end.toStandardError);
      EXPECT_EQ(end.message, "Cannot find \"SET ICD=<pathName>\" in the autoexec.bat");
    }
    EXPECT_FALSE(std::filesystem::exists(run.dir / "tarvik.sav"));
  }
}

// An installed suite's programs find the help file below their prefix when
// ICD is not set; ICD, when set, is the help file's directory all the same.
TEST(Shell, WithoutIcdTheInstalledHelpFileIsUsed) {
  struct Row {
    std::optional<std::string> icd;
    const char* helpFile;
  };
  const Row rows[] = {{std::nullopt, "/installed/tkhelp.hlp"}, {"", "/installed/tkhelp.hlp"},
                      {"/opt/tools", "/opt/tools/tkhelp.hlp"}};
  for (const Row& row : rows) {
    DebuggerSession run("installed");
    std::filesystem::create_directory(run.dir / "installed");
    WriteFile(run.dir / "installed" / "tkhelp.hlp", "");
    run.settings.icdVariable = row.icd;
    run.settings.installedHelpDirectory = (run.dir / "installed").string();
    run.Start();
    EXPECT_EQ(run.app->HelpFileName, (row.icd && !row.icd->empty() ? "" : run.dir.string()) + row.helpFile)
        << row.icd.value_or("(unset)");
  }
}

TEST(Shell, IcdEndingInASeparatorGetsASecondOne) {
  DebuggerSession run("slash");
  run.settings.icdVariable = "/opt/tools/";
  run.Start();
  EXPECT_EQ(run.app->InstallDir, "/opt/tools//");
  EXPECT_EQ(run.app->HelpFileName, "/opt/tools//tkhelp.hlp");
}

TEST(Shell, HelpKeyOpensTheFocusedViewsTopic) {
  DebuggerSession run("help");
  run.Start();
  run.Keys({keys::Alt('I')});
  run.boxes.clear();
  run.answerKey = keys::kEsc;
  run.Keys({keys::F(1)});
  EXPECT_TRUE(run.BoxShowed("ROM, INRAM, SFRs and Auxiliary RAM"));
  EXPECT_FALSE(HelpInUse);
}

TEST(Shell, HelpKeyInAMenuOpensTheItemsTopicAboveTheMenu) {
  DebuggerSession run("menuhelp");
  run.Start();
  run.Keys({keys::Alt('I')});
  run.boxes.clear();
  run.answerKey = keys::kEsc;
  // Debug menu, down to Step.
  run.Keys({keys::Alt('D'), keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::F(1)});
  ASSERT_FALSE(run.boxes.empty());
  const std::string& help = run.boxes.front();
  EXPECT_NE(help.find("Executes one instruction from the start line"), std::string::npos) << help;
  EXPECT_EQ(help.find("Run till cursor"), std::string::npos) << "the menu box lies over the help window\n" << help;
}

TEST(Shell, HelpKeyWithoutTheHelpFileNamesThePath) {
  DebuggerSession run("nohelp");
  run.settings.icdVariable = "/nowhere";
  run.Start();
  run.boxes.clear();
  run.Keys({keys::F(1)});
  // The box wraps the text between the words.
  EXPECT_TRUE(run.BoxShowed(platform::Utf8ToCp866("Неполадки с файлом:")));
  EXPECT_TRUE(run.BoxShowed(run.app->HelpFileName));
}

TEST(Shell, HelpFileHasATopicForEveryContext) {
  auto help = ui::THelpFile::Open(DebuggerSession::HelpDirectory() + "/tkhelp.hlp");
  ASSERT_TRUE(help->Ok());
  std::vector<std::uint16_t> contexts = {0, 100, 101, 102, 103, 104};
  for (std::uint16_t c = 9; c <= 50; ++c) contexts.push_back(c);
  for (std::uint16_t context : contexts) EXPECT_TRUE(help->HasTopic(context)) << context;
}

TEST(Shell, HelpTextFillsTheHelpWindowWithoutRunningPastIt) {
  auto help = ui::THelpFile::Open(DebuggerSession::HelpDirectory() + "/tkhelp.hlp");
  ASSERT_TRUE(help->Ok());
  // The viewer inside the 66-column help window, less a column of margin.
  constexpr std::size_t kTextWidth = 63;
  std::size_t widest = 0;
  for (const std::uint16_t context : std::initializer_list<std::uint16_t>{0, 9, 10, 43, 48, 49}) {
    for (const std::string& line : help->GetTopic(context).lines) {
      EXPECT_LE(line.size(), kTextWidth) << context << ": " << line;
      widest = std::max(widest, line.size());
    }
  }
  EXPECT_GT(widest, kTextWidth - 10) << "paragraphs are filled to the window's width";
}

TEST(Shell, CtrlF9GivesClearListingAndRightClicksAreIgnored) {
  DebuggerSession run("keys");
  run.Start();
  auto* probe = new CommandRecorder;
  ui::TApplication::DeskTop->Insert(probe);
  probe->Select();
  run.Keys({keys::CtrlF(9)});
  EXPECT_EQ(probe->commands, std::vector<ui::TCommand>{cmClearListing});
  // A right click on the Files menu title opens nothing.
  platform::MouseEvent press;
  press.x = 3;
  press.y = 0;
  press.buttons = platform::kRightButton;
  press.action = platform::MouseAction::Down;
  run.session->input.PushMouse(press);
  press.action = platform::MouseAction::Up;
  press.buttons = 0;
  run.session->input.PushMouse(press);
  run.session->RunUntilIdle();
  EXPECT_FALSE(run.session->ScreenContains("Open .LST"));

  // Nor does one on the status line's F1 Help.
  run.boxes.clear();
  run.answerKey = keys::kEsc;
  press.x = static_cast<int>(run.session->Row(run.session->display.Height() - 1).find("F1"));
  press.y = run.session->display.Height() - 1;
  press.buttons = platform::kRightButton;
  press.action = platform::MouseAction::Down;
  run.session->input.PushMouse(press);
  press.action = platform::MouseAction::Up;
  press.buttons = 0;
  run.session->input.PushMouse(press);
  run.session->RunUntilIdle();
  EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
}

TEST(Shell, ViewCommandsShowAndSelectTheirWindows) {
  DebuggerSession run("view");
  run.Start();
  const std::pair<keys::KeyCode, ui::TWindow**> rows[] = {
      {keys::Alt('R'), &RomWindow},  {keys::Alt('I'), &InRamWindow}, {keys::Alt('S'), &SfrWindow},
      {keys::Alt('A'), &AuxRamWindow}, {keys::Alt('C'), &CpuWindow}};
  for (const auto& [key, window] : rows) {
    run.Keys({key});
    EXPECT_TRUE((*window)->GetState(ui::sfVisible));
    EXPECT_EQ(ui::TApplication::DeskTop->Current, *window);
  }
  EXPECT_EQ(run.app->HelpCtx, hcListing);
}

TEST(RunStatusView, ShowsStartStopAndCyclesOnTheMenuLine) {
  DebuggerSession run("status");
  run.Start();
  StartText = "12";
  StopText = "0123";
  CycleCount = 42;
  EXPECT_EQ(RunStatusText(), "   Start=12    Stop=0123  mkS=42       ");
  const auto [x, y] = run.session->Find("Start=12");
  EXPECT_EQ(y, 0);
  EXPECT_EQ(x, 40 + 3);
  EXPECT_EQ(run.session->AttributeAt(40, 0), 0x71);
  EXPECT_EQ(run.session->AttributeAt(79, 0), 0x71);
  CycleCount = -1;
  EXPECT_EQ(RunStatusText(), "   Start=12    Stop=0123  mkS=-1       ");
}

TEST(RunStatusView, NamesTheChipWhenThePeripheralsAreOn) {
  DebuggerSession run("status8052");
  run.settings.peripherals.on = true;
  run.Start();
  StartText = "12";
  StopText = "0123";
  CycleCount = 42;
  EXPECT_EQ(RunStatusText(), "8052 Start=12   Stop=0123 mkS=42       ");
  EXPECT_EQ(run.session->Find("8052 Start=12").first, 40);
}

TEST(Shell, CommandsBelow256AreLockedWhileTheWatchesWindowIsActive) {
  DebuggerSession run("watchlock");
  run.Start();
  ui::TView::Message(run.app.get(), ui::evCommand, cmViewWatches, nullptr);
  run.Keys({keys::kNoKey});
  EXPECT_EQ(ui::TApplication::DeskTop->Current, WatchWindow);
  EXPECT_FALSE(run.app->Commands().Has(cmAddWatch));
  EXPECT_TRUE(run.app->Commands().Has(cmOpenModule));  // below 99
  EXPECT_TRUE(run.app->Commands().Has(cmDeleteWatch));
  run.Keys({keys::Alt('C'), keys::kNoKey});
  EXPECT_TRUE(run.app->Commands().Has(cmAddWatch));
}

TEST(Shell, DesktopFileThatCannotBeWrittenIsReportedAndTheProgramEnds) {
  DebuggerSession run("unwritable");
  std::filesystem::create_directory(run.dir / "tarvik.sav");
  run.Start();
  run.boxes.clear();
  const auto boxesAtExit = [&] {
    run.app.reset();
    return run.boxes;
  }();
  bool reported = false;
  for (const std::string& box : boxesAtExit)
    reported |= box.find("Cannot initialize stream, code " + std::to_string(EISDIR)) !=
                    std::string::npos &&
                box.find("File: tarvik.sav") != std::string::npos;
  EXPECT_TRUE(reported);
  EXPECT_TRUE(std::filesystem::is_directory(run.dir / "tarvik.sav"));
}

TEST(DesktopStreamError, TextsByErrorCode) {
  const std::tuple<ui::StreamStatus, int, const char*> rows[] = {
      {ui::StreamStatus::AccessError, 5, "Stream access error 5"},
      {ui::StreamStatus::InitError, 13, "Cannot initialize stream, code 13"},
      {ui::StreamStatus::ReadError, 812, "812 Read beyond end of stream"},
      {ui::StreamStatus::WriteError, 28, "Write error 28; cannot expand stream"},
      {ui::StreamStatus::GetError, 777, "Get of unregistered type 777"},
      {ui::StreamStatus::PutError, 9999, "Put of unregistered type 9999"},
  };
  for (const auto& [status, info, text] : rows) EXPECT_EQ(DesktopStreamErrorText(status, info), text);
}

TEST(Shell, OpenModuleOpensANewListingWindowEachTimeAndNoneOnCancel) {
  DebuggerSession run("openmodule");
  for (const char* name : {"PROGRAM.HEX", "PROGRAM.MAP", "MAIN.LST"})
    std::filesystem::copy_file(std::filesystem::path("examples") / name, run.dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(run.dir / "program.hex");
  run.Start();
  const auto windowCount = [] { return ui::TApplication::DeskTop->Subviews().size(); };
  const std::size_t before = windowCount();
  run.answerBoxes = false;
  bool listingsOffered = false;
  run.session->WhenIdle([&] {
    listingsOffered = run.session->ScreenContains("*.LST");
    run.session->Key(keys::kEsc);
  });
  run.Keys({keys::F(3)});
  EXPECT_EQ(windowCount(), before);
  EXPECT_TRUE(listingsOffered);
  for (int i = 1; i <= 2; ++i) {
    run.answerBoxes = false;
    run.session->WhenIdle([&] {
      run.session->Text((run.dir / "MAIN.LST").string());
      run.session->Key(keys::kEnter);
      run.answerBoxes = true;
    });
    // The listing window looks for program.map in the working directory,
    // not here, and says so in a box; the window opens all the same.
    run.Keys({keys::F(3)});
    EXPECT_EQ(windowCount(), before + static_cast<std::size_t>(i));
    EXPECT_EQ(ListingFileName.substr(ListingFileName.size() - 8), "MAIN.LST");
  }
  // Both open at the same place: the desktop less 15 columns and 5 lines.
  const ui::TRect desk = ui::TApplication::DeskTop->GetExtent();
  const ui::TView* listing = ui::TApplication::DeskTop->Current;
  EXPECT_EQ(listing->Size.X, desk.B.X - 15);
  EXPECT_EQ(listing->Size.Y, desk.B.Y - 5);
}

TEST(MemoryWindowLayout, HeaderStandsOverAddressAndByteColumns) {
  DebuggerSession run("layout");
  run.Start();
  run.Keys({keys::Alt('R')});
  const auto [headerX, headerY] = run.session->Find(" Addr: 0  1  2");
  const auto [lineX, lineY] = run.session->Find("0000: 02 00 30");
  ASSERT_GE(headerX, 0);
  EXPECT_EQ(lineY, headerY + 1);
  // "Addr:" over the address, each digit over the first digit of its byte.
  EXPECT_EQ(headerX + 1, lineX);
  EXPECT_EQ(run.session->CharAt(lineX + 6, headerY), '0');
  EXPECT_EQ(run.session->CharAt(lineX + 6 + 3 * 15, headerY), 'F');
  EXPECT_EQ(RomWindow->Origin, (ui::TPoint{23, 11}));
  EXPECT_EQ(RomWindow->Size, (ui::TPoint{56, 11}));
}

TEST(FatalLineReport, WithoutAScreenWritesPlainLinesAndExitsWithZero) {
  EXPECT_EXIT(ShowFatalLineAndExit("\x03Нет ответа.\r\x03См. руководство."),
              ::testing::ExitedWithCode(0), "Нет ответа.\nСм. руководство.");
}
