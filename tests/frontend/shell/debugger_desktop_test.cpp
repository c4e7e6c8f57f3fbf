// The data windows inside the whole debugger: the command set while the
// Watches window is active, and watches, trace, counters and peripherals
// windows kept across a restart through tarvik.sav.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "frontend/perform_window/perform_window.h"
#include "frontend/peripherals_window/peripherals_window.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shell/debug_app.h"
#include "frontend/trace_window/trace_window.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_list.h"
#include "frontend/watches/watch_window.h"
#include "platform/key_codes.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

namespace {

class DebuggerDesktop : public ::testing::Test {
 protected:
  DebuggerDesktop() {
    // Only the reset vector: the windows see no code run at start-up.
    std::ofstream(run.dir / "program.hex") << ":03000000020030CB\n:00000001FF\n";
  }

  void Start() { run.Start(); }
  void Stop() { run.Stop(); }
  void Command(ui::TCommand command) {
    run.app->PutEvent(ui::TEvent::Command(command));
    run.session->RunUntilIdle();
  }
  TWatchList& Watches() { return *dynamic_cast<TWatchWindow&>(*WatchWindow).List; }

  DebuggerSession run{"data_windows"};
};

TEST_F(DebuggerDesktop, AddWatchIsDisabledOnlyWhileTheWatchesWindowIsActive) {
  Start();
  ASSERT_NE(WatchWindow, nullptr);
  ASSERT_NE(ui::TView::Message(WatchWindow, ui::evCommand, cmNewWatch,
                               new TWatchItem("I:0030H", 1, wfByteHex)),
            nullptr);
  Command(cmViewWatches);
  EXPECT_FALSE(ui::TView::CommandEnabled(cmAddWatch));
  EXPECT_TRUE(ui::TView::CommandEnabled(cmDeleteWatch));
  Command(cmDeleteWatch);
  EXPECT_EQ(Watches().Items.Count(), 0) << "Delete reaches the active Watches window";
  ui::TView::Message(WatchWindow, ui::evCommand, cmNewWatch,
                     new TWatchItem("I:0031H", 1, wfByteHex));
  Command(cmViewPerform);
  Command(cmRefresh);  // the command set follows the active window at the next event
  EXPECT_TRUE(ui::TView::CommandEnabled(cmAddWatch));
  Command(cmDeleteWatch);
  Command(cmDeleteAllWatches);
  EXPECT_EQ(Watches().Items.Count(), 1) << "delete commands act only in the Watches window";
}

TEST_F(DebuggerDesktop, WatchesAndTheDataWindowsSurviveARestart) {
  Start();
  for (const char* name : {"I:0030H   A", "X:0100H   B"})
    ui::TView::Message(WatchWindow, ui::evCommand, cmNewWatch, new TWatchItem(name, 4, wfAscii));
  Command(cmViewTrace);
  Command(cmViewPerform);
  ui::TWindow* trace = TraceWindow;
  const ui::TRect traceBounds = trace->GetBounds();
  Stop();
  EXPECT_TRUE(std::filesystem::exists(run.dir / "tarvik.sav"));
  Start();
  ASSERT_NE(dynamic_cast<TWatchWindow*>(WatchWindow), nullptr);
  ASSERT_EQ(Watches().Items.Count(), 2);
  EXPECT_EQ(Watches().Items.At(1)->Name, "X:0100H   B");
  EXPECT_EQ(Watches().Items.At(1)->Count, 4);
  EXPECT_EQ(Watches().Items.At(1)->Format, wfAscii);
  EXPECT_TRUE(WatchWindow->GetState(ui::sfVisible));
  ASSERT_NE(dynamic_cast<TTraceWindow*>(TraceWindow), nullptr);
  EXPECT_TRUE(TraceWindow->GetState(ui::sfVisible));
  EXPECT_EQ(TraceWindow->GetBounds(), traceBounds);
  ASSERT_NE(dynamic_cast<TPerformWindow*>(PerformWindow), nullptr);
  EXPECT_EQ(ui::TApplication::DeskTop->Current, PerformWindow);
  EXPECT_EQ(TargetPtr->Perform[7], 70);
  EXPECT_TRUE(run.session->ScreenContains(
      "7:\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"));
}

TEST_F(DebuggerDesktop, PeripheralsWindowIsMadeOnDemandAndComesBackInPlainMode) {
  run.settings.peripherals.on = true;
  Start();
  EXPECT_EQ(FindPeripheralsWindow(*ui::TApplication::DeskTop), nullptr)
      << "a desktop the user did not give it keeps without it";
  Command(cmViewPeripherals);
  TPeripheralsWindow* window = FindPeripheralsWindow(*ui::TApplication::DeskTop);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ui::TApplication::DeskTop->Current, window);
  EXPECT_TRUE(run.session->ScreenContains("8052 at 11.0592 MHz, serial line 9600 baud"));
  window->MoveTo(0, 1);
  Stop();
  run.settings.peripherals.on = false;
  Start();
  window = FindPeripheralsWindow(*ui::TApplication::DeskTop);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->GetState(ui::sfVisible));
  EXPECT_EQ(window->Origin, (ui::TPoint{0, 1}));
  EXPECT_TRUE(run.session->ScreenContains("Peripherals not simulated"));
  Command(cmViewPerform);
  Command(cmViewPeripherals);
  int windows = 0;
  for (ui::TView* view : ui::TApplication::DeskTop->Subviews())
    if (dynamic_cast<TPeripheralsWindow*>(view) != nullptr) ++windows;
  EXPECT_EQ(windows, 1) << "the View command shows the window there is";
  EXPECT_EQ(ui::TApplication::DeskTop->Current, window);
}

}  // namespace
