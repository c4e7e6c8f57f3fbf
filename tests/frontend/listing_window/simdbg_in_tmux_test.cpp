// simdbg as a new user meets it: in a tmux pane, on a copy of the example
// program, open a module, step, watch the values collect, move the cursor
// and run to it, then leave. Skipped without tmux or without simdbg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/platform/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

std::string BinaryDir() {
  const char* binaryDir = std::getenv("PROJECT_BINARY_DIR");
  return binaryDir ? binaryDir : "build";
}

class SimdbgInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(Simdbg())) GTEST_SKIP() << Simdbg() << " is not built";
    dir_ = fs::temp_directory_path() / ("simdbg_tmux_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"MAIN.LST", "BUFFER.LST", "PROGRAM.MAP", "PROGRAM.HEX"})
      fs::copy_file(fs::current_path() / "examples" / name, dir_ / name);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  static std::string Simdbg() { return BinaryDir() + "/bin/simdbg"; }

  fs::path dir_;
};

TEST_F(SimdbgInTmux, OpenStepAndRunToTheCursor) {
  TmuxPane pane("ICD=" + BinaryDir() + "/share " + Simdbg() + "; echo EXIT=\\$?; sleep 20", {80, 25},
                dir_.string());
  ASSERT_TRUE(pane.WaitFor("Успехов!")) << pane.Screen();
  pane.Send("Enter");
  pane.Send("F3");
  ASSERT_TRUE(pane.WaitFor("Open Module")) << pane.Screen();
  pane.Send("-l MAIN.LST");
  pane.Send("Enter");
  ASSERT_TRUE(pane.WaitFor("NAME    MAIN")) << pane.Screen();

  // From the reset vector into START and on into the loop that clears the
  // internal RAM. Each step waits for the last: keys typed during a step's
  // pause are dropped.
  for (const char* start : {"0003", "0030", "0033", "0035", "0036", "0037", "0036"}) {
    pane.Send("F8");
    ASSERT_TRUE(pane.WaitFor(std::string("Start=") + start + "  Stop=" + start)) << pane.Screen();
  }
  // Back at the top of the loop, the DJNZ below it keeps what it wrote, led
  // by the history mark, before the values it showed as the cursor line.
  ASSERT_TRUE(pane.WaitFor("DJNZ    R0,CLEAR    ☼R0=7E  R0=7F")) << pane.Screen();

  // Eight lines down is MOV TOTAL,R7; the stop point follows the cursor.
  for (int i = 0; i < 8; ++i) pane.Send("Down");
  ASSERT_TRUE(pane.WaitFor("Stop=0049")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("0049 8F31")) << pane.Screen();
  pane.Send("F4");
  ASSERT_TRUE(pane.WaitFor("Start=0049  Stop=0049")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("TOTAL=00  R7=88")) << pane.Screen();

  pane.Send("M-x");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  EXPECT_TRUE(fs::exists(dir_ / "tarvik.sav"));
}

}  // namespace
