#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;

TStatusLine* ThreeSets(TRect extent) {
  extent.A.Y = extent.B.Y - 1;
  return new TStatusLine(extent, {
                                     TStatusDef(44, 44, {TStatusItem("~=== Loading ===~", 0, 0)}),
                                     TStatusDef(9, 9, {TStatusItem("~Alt-X~ Exit ", keys::Alt('X'), cmQuit),
                                                       TStatusItem("~F2~ Start", keys::F(2), 10105)}),
                                     TStatusDef(11, 42, {TStatusItem("~F1~ Help ", keys::F(1), cmHelp),
                                                         TStatusItem("", keys::F(2), 200)}),
                                 });
}

struct StatusLineTest : ::testing::Test {
  THeadlessSession session;
  TApplication app{session.console, {.statusLine = ThreeSets}};
  StatusLineTest() { session.Attach(app); }
  std::string Bottom() { return session.Row(24); }
};

TEST_F(StatusLineTest, SetFollowsHelpContextOfFocusedViewOrApplication) {
  struct Row {
    std::uint16_t appContext;
    std::uint16_t windowContext;
    const char* shows;
  };
  auto* window = new TWindow(TRect(0, 0, 20, 8), "W", 1);
  TApplication::DeskTop->Insert(window);
  const Row rows[] = {
      {44, 0, "=== Loading ==="},  // the window has none: the application's
      {44, 9, "Alt-X Exit   F2 Start"},
      {9, 30, "F1 Help"},
      {0, 0, ""},
  };
  for (const Row& r : rows) {
    app.HelpCtx = r.appContext;
    window->HelpCtx = r.windowContext;
    TApplication::StatusLine->Update();
    std::string bottom = Bottom();
    EXPECT_EQ(bottom.substr(0, std::string(r.shows).size() + 1), std::string(" ") + r.shows)
        << r.appContext << "/" << r.windowContext;
    if (*r.shows == 0) {
      EXPECT_EQ(bottom, std::string(80, ' '));
    }
  }
}

TEST_F(StatusLineTest, KeysBecomeCommandsOfTheShownSetOnlyWhenEnabled) {
  app.HelpCtx = 9;
  TApplication::StatusLine->Update();
  TEvent key = TEvent::Key(keys::F(2));
  TApplication::StatusLine->HandleEvent(key);
  EXPECT_EQ(key.What, evCommand);
  EXPECT_EQ(key.Message.Command, 10105);

  app.HelpCtx = 12;
  TApplication::StatusLine->Update();
  TView::DisableCommand(200);
  TEvent hidden = TEvent::Key(keys::F(2));
  TApplication::StatusLine->HandleEvent(hidden);
  EXPECT_EQ(hidden.What, evKeyDown) << "a disabled command leaves the key alone";
  TView::EnableCommand(200);
  TApplication::StatusLine->HandleEvent(hidden);
  EXPECT_EQ(hidden.Message.Command, 200) << "an item without text still binds its key";
}

TEST_F(StatusLineTest, ClickOnAnItemIssuesItsCommandAndLabelsDoNothing) {
  app.HelpCtx = 9;
  TApplication::StatusLine->Update();
  session.Click(15, 24);  // "F2 Start"
  TEvent e;
  app.GetEvent(e);  // the press: the status line follows it to the release
  EXPECT_EQ(e.What, evNothing);
  ASSERT_TRUE(app.EventPending());
  app.GetEvent(e);
  EXPECT_EQ(e.What, evCommand);
  EXPECT_EQ(e.Message.Command, 10105);

  app.HelpCtx = 44;
  TApplication::StatusLine->Update();
  session.Click(3, 24);
  app.GetEvent(e);
  EXPECT_FALSE(app.EventPending()) << "a label has no command";
}

}  // namespace
}  // namespace ui::test
