#include <gmock/gmock.h>

#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;
using ::testing::ElementsAre;

using EventRoutingTest = AppFixture;

TEST_F(EventRoutingTest, FocusedEventsPassPreProcessThenFocusedThenPostProcess) {
  std::vector<std::string> log;
  auto* window = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  window->Insert(new RecorderView(TRect(1, 1, 5, 2), log, "post", ofPostProcess));
  window->Insert(new RecorderView(TRect(1, 2, 5, 3), log, "focused", ofSelectable));
  window->Insert(new RecorderView(TRect(1, 3, 5, 4), log, "pre", ofPreProcess));
  TApplication::DeskTop->Insert(window);

  session.Key(keys::F(2));
  session.RunUntilIdle();
  TEvent command = TEvent::Command(300);
  app.HandleEvent(command);

  EXPECT_THAT(log, ElementsAre("pre:key", "focused:key", "post:key", "pre:cmd300", "focused:cmd300", "post:cmd300"));
}

TEST_F(EventRoutingTest, ClearedEventGoesNoFurtherAndBroadcastReachesAll) {
  std::vector<std::string> log;
  auto* window = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  window->Insert(new RecorderView(TRect(1, 1, 5, 2), log, "a", ofSelectable));
  window->Insert(new RecorderView(TRect(1, 2, 5, 3), log, "b", 0));
  TApplication::DeskTop->Insert(window);
  TView::Message(TApplication::DeskTop, evBroadcast, 1234, nullptr);
  EXPECT_THAT(log, ElementsAre("a:bc1234", "b:bc1234"));
}

TEST_F(EventRoutingTest, TabAndShiftTabMoveFocusInInsertionOrderAndMouseFocuses) {
  auto* dialog = new TDialog(TRect(0, 0, 40, 10), "D");
  auto* first = new TInputLine(TRect(2, 2, 20, 3), 10);
  auto* second = new TInputLine(TRect(2, 4, 20, 5), 10);
  auto* third = new TInputLine(TRect(2, 6, 20, 7), 10);
  dialog->Insert(first);
  dialog->Insert(second);
  dialog->Insert(third);
  TApplication::DeskTop->Insert(dialog);
  EXPECT_TRUE(first->GetState(sfFocused));

  session.Key(keys::kTab);
  session.RunUntilIdle();
  EXPECT_TRUE(second->GetState(sfFocused));
  EXPECT_FALSE(first->GetState(sfFocused));

  session.Key(keys::kShiftTab);
  session.Key(keys::kShiftTab);
  session.RunUntilIdle();
  EXPECT_TRUE(third->GetState(sfFocused)) << "Shift-Tab wraps round from the first";

  const TPoint at = second->MakeGlobal({3, 0});
  session.Click(at.X, at.Y);
  session.RunUntilIdle();
  EXPECT_TRUE(second->GetState(sfFocused));
}

TEST_F(EventRoutingTest, NewestWindowIsActiveAndNextWindowCyclesThroughAll) {
  auto* a = new TWindow(TRect(0, 0, 30, 10), "A", 1);
  auto* b = new TWindow(TRect(5, 3, 35, 13), "B", 2);
  TApplication::DeskTop->Insert(a);
  TApplication::DeskTop->Insert(b);
  EXPECT_TRUE(b->GetState(sfActive));
  EXPECT_FALSE(a->GetState(sfActive));

  TEvent next = TEvent::Command(cmNext);
  app.HandleEvent(next);
  EXPECT_TRUE(a->GetState(sfActive));
  app.HandleEvent(next = TEvent::Command(cmNext));
  EXPECT_TRUE(b->GetState(sfActive));

  // Alt-1 selects window number 1.
  session.Key(0x7800);
  session.RunUntilIdle();
  EXPECT_TRUE(a->GetState(sfActive));
}

TEST_F(EventRoutingTest, CloseCommandClosesTheActiveWindowOnly) {
  auto* a = new TWindow(TRect(0, 0, 30, 10), "A", 1);
  auto* b = new TWindow(TRect(5, 3, 35, 13), "B", 2);
  TApplication::DeskTop->Insert(a);
  TApplication::DeskTop->Insert(b);
  TEvent close = TEvent::Command(cmClose);
  app.HandleEvent(close);
  session.RunUntilIdle();
  EXPECT_EQ(TApplication::DeskTop->IndexOf(b), -1);
  EXPECT_NE(TApplication::DeskTop->IndexOf(a), -1);
  EXPECT_TRUE(a->GetState(sfActive)) << "the window behind becomes active";
}

TEST_F(EventRoutingTest, WindowMovesAndResizesByKeyboardAndEscRestores) {
  auto* w = new TWindow(TRect(10, 5, 40, 15), "W", 1);
  TApplication::DeskTop->Insert(w);
  session.Key(keys::kRight);
  session.Key(keys::kRight);
  session.Key(keys::kDown);
  session.Key(keys::kRight, platform::kLeftShift);
  session.Key(keys::kEnter);
  TEvent resize = TEvent::Command(cmResize);
  app.HandleEvent(resize);
  EXPECT_EQ(w->GetBounds(), TRect(12, 6, 43, 16));

  session.Key(keys::kLeft);
  session.Key(keys::kEsc);
  app.HandleEvent(resize = TEvent::Command(cmResize));
  EXPECT_EQ(w->GetBounds(), TRect(12, 6, 43, 16));
}

TEST_F(EventRoutingTest, WindowMovesByDraggingItsTitleAndZoomFillsTheDesktop) {
  auto* w = new TWindow(TRect(10, 5, 40, 15), "W", 1);
  TApplication::DeskTop->Insert(w);
  const TPoint title = w->MakeGlobal({15, 0});
  session.Drag(title.X, title.Y, title.X + 5, title.Y + 2);
  session.RunUntilIdle();
  EXPECT_EQ(w->Origin, (TPoint{15, 7}));

  TEvent zoom = TEvent::Command(cmZoom);
  app.HandleEvent(zoom);
  EXPECT_EQ(w->Size, TApplication::DeskTop->Size);
  app.HandleEvent(zoom = TEvent::Command(cmZoom));
  EXPECT_EQ(w->GetBounds(), TRect(15, 7, 45, 17));
}

TEST_F(EventRoutingTest, CornerDragResizesAndCloseIconClosesTheWindow) {
  auto* w = new TWindow(TRect(10, 5, 40, 15), "W", 1);
  TApplication::DeskTop->Insert(w);
  const TPoint corner = w->MakeGlobal({29, 9});
  session.Drag(corner.X, corner.Y, corner.X + 4, corner.Y + 2);
  session.RunUntilIdle();
  EXPECT_EQ(w->Size, (TPoint{34, 12}));

  const TPoint tooSmall = w->MakeGlobal({33, 11});
  session.Drag(tooSmall.X, tooSmall.Y, tooSmall.X - 40, tooSmall.Y - 20);
  session.RunUntilIdle();
  EXPECT_EQ(w->Size, TWindow::kMinSize);

  const TPoint icon = w->MakeGlobal({3, 0});
  session.Click(icon.X, icon.Y);
  session.RunUntilIdle();
  EXPECT_EQ(TApplication::DeskTop->IndexOf(w), -1);
}

TEST_F(EventRoutingTest, TerminalResizeGrowsDesktopAndMovesStatusLineAndWindowsFollowTheirGrowMode) {
  auto* w = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  TApplication::DeskTop->Insert(w);
  session.display.SetSize(120, 40);
  platform::InputEvent resize;
  resize.kind = platform::EventKind::Resize;
  session.input.PushEvent(resize);
  session.RunUntilIdle();
  EXPECT_EQ(TApplication::DeskTop->Size, (TPoint{120, 38}));
  EXPECT_EQ(TApplication::StatusLine->Origin.Y, 39);
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 60, 17)) << "a window keeps its share of the desktop";
  EXPECT_NE(session.Row(39).find("Alt-X"), std::string::npos);
}

TEST(OutOfMemoryTest, ExhaustedMemoryDuringAnEventCallsTheReportAndTheLoopGoesOn) {
  struct ReportingApp : TApplication {
    using TApplication::TApplication;
    int reports = 0;
    void OutOfMemory() override { ++reports; }
  };
  struct Greedy : TView {
    using TView::TView;
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.KeyDown.KeyCode == keys::F(5)) throw std::bad_alloc();
      if (event.What == evKeyDown && event.KeyDown.KeyCode == keys::kEsc) EndModal(cmCancel);
    }
  };
  THeadlessSession session;
  ReportingApp app(session.console);
  session.Attach(app);
  auto* greedy = new Greedy(TRect(0, 0, 5, 5));
  greedy->Options |= ofSelectable;
  auto* dialog = new TDialog(TRect(0, 0, 20, 8), "D");
  dialog->Insert(greedy);
  session.Key(keys::F(5));
  session.Key(keys::kEsc);
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmCancel);
  EXPECT_EQ(app.reports, 1);
  delete dialog;
}

TEST_F(EventRoutingTest, DisabledCommandIsNotIssuedByItsButton) {
  TView::DisableCommand(200);
  EXPECT_FALSE(TView::CommandEnabled(200));
  TView::DisableCommand(300);
  EXPECT_TRUE(TView::CommandEnabled(300)) << "commands from 256 up are always enabled";
  auto* dialog = new TDialog(TRect(0, 0, 40, 10), "D");
  auto* button = new TButton(TRect(2, 2, 12, 4), "~G~o", 200, bfNormal);
  dialog->Insert(button);
  TApplication::DeskTop->Insert(dialog);
  EXPECT_TRUE(button->GetState(sfDisabled));
  TView::EnableCommand(200);
  session.RunUntilIdle();
  EXPECT_FALSE(button->GetState(sfDisabled));
}

}  // namespace
TEST_F(EventRoutingTest, WindowsGetTheirPlacesBackAfterTheTerminalShrankAndGrewAndStayInsideMeanwhile) {
  auto resize = [&](int x, int y) {
    session.display.SetSize(x, y);
    platform::InputEvent e;
    e.kind = platform::EventKind::Resize;
    session.input.PushEvent(e);
    session.RunUntilIdle();
  };
  const TPoint desk = TApplication::DeskTop->Size;
  const TRect bottomRows(0, desk.Y - 6, desk.X, desk.Y);
  const TRect middle(23, 11, 79, 22);
  auto* docked = new TWindow(bottomRows, "Docked", 0);
  auto* placed = new TWindow(middle, "Placed", 0);
  TApplication::DeskTop->Insert(docked);
  TApplication::DeskTop->Insert(placed);
  for (TPoint size : {TPoint{100, 30}, TPoint{80, 24}, TPoint{30, 8}, TPoint{10, 3}, TPoint{132, 50}}) {
    resize(size.X, size.Y);
    const TPoint now = TApplication::DeskTop->Size;
    EXPECT_LE(docked->GetBounds().B.Y, std::max(now.Y, TWindow::kMinSize.Y))
        << "the bottom frame stays on the desktop at " << size.X << "x" << size.Y;
  }
  resize(80, 25);
  EXPECT_EQ(docked->GetBounds(), bottomRows);
  EXPECT_EQ(placed->GetBounds(), middle);

  placed->MoveTo(2, 3);
  resize(100, 30);
  resize(80, 25);
  EXPECT_EQ(placed->GetBounds(), TRect(2, 3, 58, 14)) << "a window moved by the user starts from its new place";
}

}  // namespace ui::test
