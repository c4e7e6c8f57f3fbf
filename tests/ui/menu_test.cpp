#include <gmock/gmock.h>

#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "ui/input_line.h"
#include "ui/menu_bar.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;
using ::testing::ElementsAre;

TMenuBar* TestMenu(TRect extent) {
  extent.B.Y = extent.A.Y + 1;
  return new TMenuBar(extent, TMenu()
                                  .Add(SubMenu("~F~iles", 11, TMenu()
                                                                  .Add(MenuItem("Open", 31, keys::F(3), 12, "F3"))
                                                                  .Add(MenuSeparator())
                                                                  .Add(MenuItem("Exit", cmQuit, keys::Alt('X'), 13, "Alt-X"))))
                                  .Add(SubMenu("~D~ebug", 26, TMenu()
                                                                  .Add(MenuItem("Clear", 103, keys::CtrlF(9), 15, "Ctrl_F9"))
                                                                  .Add(MenuItem("Search", 10117, keys::CtrlF(9), 25, "Ctrl_F9"))
                                                                  .Add(MenuItem("~S~tep", 10107, keys::F(8), 18, "F8")))));
}

TStatusLine* ContextLine(TRect extent) {
  extent.A.Y = extent.B.Y - 1;
  return new TStatusLine(extent, {TStatusDef(11, 42, {TStatusItem("~F1~ Menu help", keys::F(1), cmHelp)}),
                                  TStatusDef(0, 10, {TStatusItem("~Alt-X~ Exit", keys::Alt('X'), cmQuit)})});
}

struct MenuTest : ::testing::Test {
  THeadlessSession session;
  TApplication app{session.console, {.statusLine = ContextLine, .menuBar = TestMenu}};
  std::vector<std::string> log;
  MenuTest() {
    session.Attach(app);
    auto* window = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    window->Insert(new RecorderView(TRect(1, 1, 5, 2), log, "view", ofSelectable));
    TApplication::DeskTop->Insert(window);
  }
};

TEST_F(MenuTest, KeyBecomesCommandOfFirstEnabledItemInMenuOrder) {
  session.Key(keys::CtrlF(9));
  session.RunUntilIdle();
  TView::DisableCommand(103);
  session.Key(keys::CtrlF(9));
  session.RunUntilIdle();
  session.Key(keys::F(8));
  session.RunUntilIdle();
  EXPECT_THAT(log, ElementsAre("view:cmd103", "view:cmd10117", "view:cmd10107"));
}

TEST_F(MenuTest, F10OpensTheBarAndArrowsAndEnterPickAnItem) {
  session.Key(keys::F(10));
  session.WhenIdle([&] {
    EXPECT_EQ(TApplication::MenuBar->GetHelpCtx(), 11);
    session.Key(keys::kRight);
    session.Key(keys::kDown);
  });
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("Clear")) << session.ScreenText();
    EXPECT_TRUE(session.ScreenContains("Ctrl_F9"));
    EXPECT_TRUE(session.ScreenContains("F1 Menu help")) << "status line follows the item's help context";
    session.Key(keys::kDown);
    session.Key(keys::kDown);
    session.Key(keys::kEnter);
  });
  session.RunUntilIdle();
  EXPECT_THAT(log, ElementsAre("view:cmd10107"));
  EXPECT_FALSE(session.ScreenContains("Clear")) << "the box closed";
}

TEST_F(MenuTest, HomeAndEndPickTheFirstAndLastItemOfABox) {
  session.Key(keys::Alt('D'));
  session.Key(keys::kEnd);
  session.Key(keys::kEnter);
  session.RunUntilIdle();
  session.Key(keys::Alt('D'));
  session.Key(keys::kDown);
  session.Key(keys::kHome);
  session.Key(keys::kEnter);
  session.RunUntilIdle();
  EXPECT_THAT(log, ElementsAre("view:cmd10107", "view:cmd103"));
}

TEST_F(MenuTest, AltLetterOpensSubmenuAndHotLetterPicksAndEscLeaves) {
  session.Key(keys::Alt('D'));
  session.Text("s");
  session.RunUntilIdle();
  session.Key(keys::Alt('F'));
  session.Key(keys::kEsc);
  session.RunUntilIdle();
  EXPECT_FALSE(session.ScreenContains("Open")) << "one Esc leaves a box dropped from the bar";
  session.Key(keys::F(8));
  session.RunUntilIdle();
  EXPECT_THAT(log, ElementsAre("view:cmd10107", "view:cmd10107"));
}

TEST_F(MenuTest, BoundKeyWorksWhileAMenuIsOpen) {
  session.Key(keys::Alt('F'));
  session.Key(keys::F(8));
  session.RunUntilIdle();
  EXPECT_THAT(log, ElementsAre("view:cmd10107"));
  EXPECT_FALSE(session.ScreenContains("Open")) << "the menu closed";
}

TEST_F(MenuTest, KeyTextIsRightAlignedAndSeparatorDrawn) {
  session.Key(keys::Alt('F'));
  session.WhenIdle([&] {
    const auto [x, y] = session.Find("Open");
    ASSERT_GE(y, 0);
    const std::string row = session.Row(y);
    const auto f3 = row.find("F3");
    const auto exitRow = session.Row(y + 2);
    EXPECT_EQ(exitRow.find("Alt-X") + 5, f3 + 2) << "key texts end in the same column";
    EXPECT_EQ(static_cast<unsigned char>(session.Row(y + 1)[static_cast<std::size_t>(x - 3)]), 0xC3);
    session.Key(keys::kEsc);
    session.Key(keys::kEsc);
  });
  session.RunUntilIdle();
}

TEST_F(MenuTest, AnOpenMenuBoxHidesTheCursorOfTheLineBelowIt) {
  auto* line = new TInputLine(TRect(1, 1, 20, 2), 10);
  auto* w = new TWindow(TRect(0, 0, 30, 8), "E", 2);
  w->Insert(line);
  TApplication::DeskTop->Insert(w);
  session.RunUntilIdle();
  EXPECT_NE(session.display.Cursor(), platform::CursorShape::Hidden);
  session.Key(keys::Alt('F'));
  session.WhenIdle([&] {
    EXPECT_EQ(session.display.Cursor(), platform::CursorShape::Hidden);
    session.Key(keys::kEsc);
    session.Key(keys::kEsc);
  });
  session.RunUntilIdle();
  EXPECT_NE(session.display.Cursor(), platform::CursorShape::Hidden);
}

TEST_F(MenuTest, MouseClickOnTitleAndItemPicksIt) {
  session.Click(3, 0);  // "Files"
  session.WhenIdle([&] {
    const auto [x, y] = session.Find("Open");
    session.Click(x, y);
  });
  session.RunUntilIdle();
  EXPECT_THAT(log, ElementsAre("view:cmd31"));
}

}  // namespace
}  // namespace ui::test
