// The Serial window inside the whole debugger, on a program that sends back
// what it receives: where typed keys go while the program is stopped and
// while it runs, what shows during a run, and the window in the desktop.
#include "frontend/serial_window/serial_window.h"

#include <gtest/gtest.h>

#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/serial_window/serial_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/desktop.h"

namespace keys = platform::keys;

namespace {

constexpr const char* kEchoProgram = "tests/fixtures/frontend/serial/program.hex";
constexpr const char* kEchoListing = "tests/fixtures/frontend/serial/ECHO.LST";
// The listing line the echo program never reaches: F4 there runs until Esc.
constexpr const char* kNeverReached = "001E";

class SerialSession {
 public:
  explicit SerialSession(const std::string& name) : run(name, {kEchoProgram, kEchoListing}) {
    run.settings.peripherals.on = true;
    run.WorkInDirectory();
  }

  void Start() {
    run.Start();
    if (FindSerialWindow(*ui::TApplication::DeskTop) == nullptr) OpenListing();
  }
  void OpenListing() {
    run.answerBoxes = false;
    run.session->WhenIdle([this] {
      run.session->Text("ECHO.LST");
      run.session->Key(keys::kEnter);
      run.answerBoxes = true;
    });
    run.Keys({keys::F(3)});
  }
  void Command(ui::TCommand command) {
    run.app->PutEvent(ui::TEvent::Command(command));
    run.session->RunUntilIdle();
  }
  TSerialWindow* Serial() { return FindSerialWindow(*ui::TApplication::DeskTop); }
  TListingWindow* Listing() {
    for (ui::TView* view : ui::TApplication::DeskTop->Subviews())
      if (auto* listing = dynamic_cast<TListingWindow*>(view)) return listing;
    return nullptr;
  }
  std::string SerialText() {
    std::string text;
    const TTerminalText& terminal = Serial()->View->Text();
    for (std::size_t i = 0; i < terminal.RowCount(); ++i) text += terminal.Row(i);
    return text;
  }
  // The run key from the listing window, with typed during the run; after
  // a few of the run's looks at the keyboard with nothing new, time passes
  // for the Serial window to show what came, the screen is kept, and Esc
  // ends the run.
  void RunFromListing(keys::KeyCode runKey, const std::string& typed, std::size_t polls = 20) {
    Listing()->Select();
    Listing()->Viewer->GotoAddress(kNeverReached);
    run.session->Key(runKey);
    run.session->Text(typed);
    run.session->input.OnEmptyPolls(polls, [this, polls](platform::ScriptedInput& input) {
      run.session->clock.Advance(1000);
      input.OnEmptyPolls(polls, [this](platform::ScriptedInput& last) {
        screenDuringRun = run.ScreenText();
        last.PushKey(keys::kEsc);
        last.OnEmptyPolls(ui::THeadlessSession::kPollsWithoutEnd,
                          [](platform::ScriptedInput&) { throw ui::TRunWithoutEnd(); });
      });
    });
    run.session->RunUntilIdle();
  }

  DebuggerSession run;
  std::string screenDuringRun;
};

TEST(SerialWindow, KeysGoToTheReceiveLineWhileTheWindowIsActiveOrOpenDuringARun) {
  SerialSession serial("serialkeys");
  serial.Start();
  serial.Command(cmViewSerial);
  ASSERT_NE(serial.Serial(), nullptr);
  EXPECT_EQ(ui::TApplication::DeskTop->Current, serial.Serial());

  // Stopped, the Serial window active: queued until the program runs.
  serial.run.session->Text("xy");
  serial.run.session->RunUntilIdle();
  EXPECT_EQ(serial.SerialText(), "");
  serial.RunFromListing(keys::F(4), "");
  EXPECT_EQ(serial.SerialText(), "xy");

  // Running, the window open but not active; Esc alone ends the run.
  serial.RunFromListing(keys::CtrlF(4), "ab\r");
  EXPECT_EQ(serial.SerialText(), "xyab");
  EXPECT_NE(serial.screenDuringRun.find("xyab"), std::string::npos)
      << "the output shows while the run goes on:\n" << serial.screenDuringRun;
  EXPECT_TRUE(serial.run.BoxShowed("\x8F\xE0\xA8\xAD\xE3\xA4\xA8\xE2\xA5\xAB\xEC\xAD\xEB\xA9"))
      << "the run ended by Esc";

  // Animate steps read the keys in their pauses: they go to the line too.
  // The CR sent back before took the cursor to column 0.
  serial.RunFromListing(keys::AltF(8), "d", 1500);
  EXPECT_EQ(serial.SerialText(), "dyab");

  // Closed, the window takes nothing: the keys of a run are dropped.
  serial.Serial()->Select();
  serial.Command(ui::cmClose);
  ASSERT_FALSE(serial.Serial()->Open());
  serial.RunFromListing(keys::F(4), "c");
  serial.Command(cmViewSerial);
  serial.RunFromListing(keys::F(4), "");
  EXPECT_EQ(serial.SerialText(), "dyab");
}

TEST(SerialWindow, OutputSentBeforeTheWindowIsOpenedShowsInIt) {
  SerialSession serial("serialbacklog");
  serial.Start();
  const std::uint8_t hello[] = {'h', 'i'};
  TargetPtr->QueueSerialInput(hello);
  serial.RunFromListing(keys::F(4), "");
  ASSERT_EQ(serial.Serial(), nullptr);
  serial.Command(cmViewSerial);
  EXPECT_EQ(serial.SerialText(), "hi");
}

TEST(SerialWindow, WhatAStepSendsShowsAfterTheStep) {
  SerialSession serial("serialsteps");
  serial.Start();
  serial.Command(cmViewSerial);
  serial.run.Keys({keys::CharacterKey('q')});
  serial.Listing()->Select();
  int steps = 0;
  while (serial.SerialText().empty() && steps < 3000) {
    serial.run.Keys({keys::F(8)});
    ++steps;
  }
  EXPECT_EQ(serial.SerialText(), "q") << "after " << steps << " steps";
  EXPECT_GT(steps, 100) << "a byte takes a thousand machine cycles each way";
  EXPECT_TRUE(serial.run.session->ScreenContains("\xB3q ")) << serial.run.ScreenText();
}

TEST(SerialWindow, CommandKeysKeepTheirMeaningInTheActiveWindow) {
  SerialSession serial("serialcommands");
  serial.Start();
  serial.Command(cmViewSerial);
  // Alt-C brings up the CPU window whichever window is active.
  serial.run.Keys({keys::Alt('C')});
  EXPECT_NE(ui::TApplication::DeskTop->Current, serial.Serial());
  EXPECT_EQ(ui::TApplication::DeskTop->Current, CpuWindow);
}

TEST(SerialWindow, StaysInTheDesktopAndLoadsInEitherMode) {
  SerialSession serial("serialdesktop");
  serial.Start();
  serial.Command(cmViewSerial);
  serial.Serial()->Locate(ui::TRect(3, 4, 53, 18));
  const ui::TRect bounds = serial.Serial()->GetBounds();
  serial.run.Stop();

  for (const bool peripherals : {false, true}) {
    serial.run.settings.peripherals.on = peripherals;
    serial.run.Start();
    TSerialWindow* window = serial.Serial();
    ASSERT_NE(window, nullptr) << peripherals;
    EXPECT_EQ(window->GetBounds(), bounds) << peripherals;
    EXPECT_TRUE(window->Open()) << peripherals;
    EXPECT_EQ(window->Title, "Serial");
    EXPECT_EQ(serial.run.session->ScreenContains("No serial line"), !peripherals);
    EXPECT_EQ(window->TakeRunKey(platform::InputEvent{.keyCode = keys::CharacterKey('a')}),
              peripherals)
        << "a key for the line is taken only with a line";
    serial.run.Stop();
  }
}

TEST(SerialWindow, APseudoTerminalLineIsNamedInTheTitle) {
  TSerialWindow window;
  window.Connect({.on = true,
                  .ptyPath = "/dev/pts/7",
                  .takeOutput = [] { return std::vector<std::uint8_t>{'O', 'K'}; },
                  .queueInput = {}});
  EXPECT_EQ(window.Title, "Serial /dev/pts/7");
  EXPECT_TRUE(window.TakeOutput());
  EXPECT_EQ(window.View->Text().Row(0), "OK");
}

}  // namespace
