// The terminal layer end to end: screen_demo runs in a tmux pane, tmux types
// the keys, and the pane shows the codes the program received. Skipped
// without tmux.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/tmux_pane.h"

namespace {

constexpr TmuxPaneSize kDemoPane{100, 30};

std::string DemoPath() {
  const char* binaryDir = std::getenv("PROJECT_BINARY_DIR");
  return std::string(binaryDir ? binaryDir : "build") + "/bin/screen_demo";
}

class ScreenDemoInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed";
    if (!std::ifstream(DemoPath())) GTEST_SKIP() << DemoPath() << " is not built";
  }
};

TEST_F(ScreenDemoInTmux, KeysArriveAsBiosCodesAndTheTerminalIsRestoredAtExit) {
  TmuxPane pane("MCS51_QUIET=1 " + DemoPath() + "; echo EXIT=\\$?; sleep 20", kDemoPane);
  ASSERT_TRUE(pane.WaitFor("F10 or Esc Esc quits")) << pane.Screen();
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "1 1 1\n");

  pane.Send("F3");
  pane.Send("M-x");
  pane.Send("C-F9");
  pane.Send("-l ж");
  pane.Send("C-k a F4");  // the Alt latch, then F4
  ASSERT_TRUE(pane.WaitFor("key 6B00")) << pane.Screen();
  const std::string screen = pane.Screen();
  for (const char* shown :
       {"key 3D00 shift 00", "key 2D00 shift 08 Alt", "key 6600 shift 04 Ctrl", "key 00A6 shift 00",
        "key 6B00 shift 08 Alt", "Отладчик программу", "╔═", "☼►◄↑↓→←"})
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << " missing in\n" << screen;

  pane.Send("F10");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}"),
            "0 0 0 1\n");
}

// A terminal that cannot place the cursor would show a blank screen that
// still takes keys; the program says why it cannot run instead.
TEST_F(ScreenDemoInTmux, ATerminalWithoutCursorAddressingIsRefused) {
  TmuxPane pane("TERM=dumb " + DemoPath() + "; echo EXIT=\\$?; sleep 20", kDemoPane);
  ASSERT_TRUE(pane.WaitFor("EXIT=")) << pane.Screen();
  const std::string screen = pane.Screen();
  EXPECT_NE(screen.find("cannot place the cursor"), std::string::npos) << screen;
  EXPECT_NE(screen.find("EXIT=1"), std::string::npos) << screen;
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag}"), "0 0\n");
}

TEST_F(ScreenDemoInTmux, TerminationBySignalRestoresTheTerminal) {
  const std::string pidFile =
      testing::TempDir() + "screen_demo_" + std::to_string(::getpid()) + ".pid";
  TmuxPane pane("sh -c 'echo \\$\\$ > " + pidFile + "; exec " + DemoPath() +
                "'; echo EXIT=\\$?; stty -a | tr -s ' ;' '\\n\\n' | grep -x -e -icanon -e -echo -e "
                "icanon -e echo; echo LISTED; sleep 20", kDemoPane);
  ASSERT_TRUE(pane.WaitFor("F10 or Esc Esc quits")) << pane.Screen();
  std::string pid;
  std::ifstream(pidFile) >> pid;
  ASSERT_FALSE(pid.empty());
  Shell("kill -TERM " + pid);
  ASSERT_TRUE(pane.WaitFor("EXIT=143")) << pane.Screen();
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "0 0 0\n");
  // The terminal's modes come after the exit code.
  ASSERT_TRUE(pane.WaitFor("LISTED")) << pane.Screen();
  const std::string screen = pane.Screen();
  EXPECT_NE(screen.find("\nicanon\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\necho\n"), std::string::npos) << screen;
  std::remove(pidFile.c_str());
}

TEST_F(ScreenDemoInTmux, AStoppedProgramHandsTheTerminalBackAndTakesItAgain) {
  // An interactive shell, for job control: it shows its prompt when the
  // program stops and continues it with fg.
  TmuxPane pane("env PS1=ready-\\$ bash --norc --noprofile -i", kDemoPane);
  ASSERT_TRUE(pane.WaitFor("ready-$")) << pane.Screen();
  const std::string pidFile =
      testing::TempDir() + "screen_demo_stop_" + std::to_string(::getpid()) + ".pid";
  pane.Send("\"sh -c 'echo \\$\\$ > " + pidFile + "; exec " + DemoPath() + "'\" Enter");
  ASSERT_TRUE(pane.WaitFor("F10 or Esc Esc quits")) << pane.Screen();
  std::string pid;
  std::ifstream(pidFile) >> pid;
  ASSERT_FALSE(pid.empty());

  Shell("kill -TSTP " + pid);
  ASSERT_TRUE(pane.WaitFor("Stopped")) << pane.Screen();
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1\n");

  pane.Send("fg Enter");
  ASSERT_TRUE(pane.WaitFor("F10 or Esc Esc quits")) << pane.Screen();
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "1 1 1\n");
  pane.Send("F3");
  EXPECT_TRUE(pane.WaitFor("key 3D00")) << "keys arrive again\n" << pane.Screen();
  pane.Send("F10");
  for (int attempt = 0; attempt < 100 && pane.Display("#{alternate_on}") != "0\n"; ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(pane.Display("#{alternate_on} #{mouse_any_flag}"), "0 0\n");
  std::remove(pidFile.c_str());
}

}  // namespace
