#pragma once
// tarvik51's real main loop in-process on the fixture program: a headless
// screen, scripted keys and a clock that only moves when the program
// pauses. The test's steps run one by one whenever the program sits idle
// waiting for input; each looks at the screen and queues the next input.
// When the steps are used up, F10 ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "endless_run_guard.h"
#include "platform/headless_display.h"
#include "platform/key_codes.h"
#include "platform/scripted_input.h"
#include "tests/platform/recording_speaker.h"
#include "textdbg/main_loop.h"
#include "textdbg/screen/key_input.h"
#include "textdbg/screen/tarvik_display.h"
#include "textdbg/tarvik_program.h"

namespace textdbg::testing {

namespace keys = platform::keys;

// The clock of the session: calls the hook at every pause.
class HookedClock final : public platform::Clock {
 public:
  std::uint64_t Milliseconds() override { return now; }
  void Pause(int milliseconds) override {
    if (milliseconds > 0) now += static_cast<std::uint64_t>(milliseconds);
    if (onPause) onPause(milliseconds);
  }
  std::uint64_t now = 0;
  std::function<void(int)> onPause;
};

class TarvikHarness {
 public:
  using Step = std::function<void()>;

  explicit TarvikHarness(bool colours = true, platform::InputSource* input = nullptr)
      : display(80, 25, colours), input_(input ? *input : scripted) {
    EndEndlessRuns(scripted);
    std::random_device seed;
    directory_ =
        std::filesystem::temp_directory_path() / ("tarvik51-screen-" + std::to_string(seed()));
    std::filesystem::create_directories(directory_);
    for (const char* name : {"SAMPLE.LST", "DEMO.MAP", "DEMO.HEX"})
      std::filesystem::copy_file(std::filesystem::path("tests/fixtures/textdbg") / name,
                                 directory_ / name);
    clock.onPause = [this](int milliseconds) {
      if (milliseconds != KeyInput::kIdleSliceMs) {
        pausedScreen = display.Shown();
        if (onPause) onPause(milliseconds);
      } else if (Idle()) {
        NextStep();
      }
    };
  }
  ~TarvikHarness() {
    std::filesystem::remove_all(directory_);
  }

  // Runs the session through the steps and expects the exit code; returns
  // it. A failure inside a step names the step, and a session that ends
  // before its last step fails.
  int Run(std::vector<Step> steps, int wantExitCode = 0) {
    steps_ = std::move(steps);
    next_ = 0;
    TarvikDisplay screen(display);
    const int exitCode =
        RunTarvik51({Path("DEMO"), Path("SAMPLE"), Path("report.txt")}, input_, screen,
                    {standardOutput, errorOutput}, [&](TarvikSession& session) {
                      session_ = &session;
                      MainLoop(session, screen, input_, clock).Run();
                    });
    EXPECT_EQ(next_, steps_.size()) << "the session ended after step " << next_;
    EXPECT_EQ(exitCode, wantExitCode) << "exit code of the session";
    return exitCode;
  }

  // A test whose input is no ScriptedInput tells when the program is idle.
  std::function<bool()> idle;
  // Called at every pause that is not an idle slice (labels, auto-break).
  std::function<void(int)> onPause;
  // The screen at the last such pause: a label before it is drawn over.
  platform::ScreenBuffer pausedScreen{80, 25};

  std::string Row(int row) const { return display.Shown().RowText(row - 1); }
  std::string Text(int row, int column, int count) const {
    return Row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count));
  }
  std::uint8_t Attr(int row, int column) const {
    return display.Shown().At(column - 1, row - 1).attr;
  }
  // Screen row of window row r.
  static int WindowRow(int r) { return r + 2; }
  std::string Report() const {
    std::ifstream file(Path("report.txt"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  TarvikSession& Session() { return *session_; }
  // tarvik51's beeps (600 Hz for 200 ms).
  int Beeps() const { return speaker.Count(600, 200); }

  void Keys(std::initializer_list<keys::KeyCode> codes) {
    for (keys::KeyCode code : codes) scripted.PushKey(code);
  }

  platform::HeadlessDisplay display;
  platform::ScriptedInput scripted;
  HookedClock clock;
  RecordingSpeaker speaker;
  std::ostringstream standardOutput;
  std::ostringstream errorOutput;

 private:
  bool Idle() { return idle ? idle() : scripted.Pending() == 0; }
  void NextStep() {
    if (next_ < steps_.size()) {
      // The step may queue input; the next idle moment runs the next one.
      ++next_;
      SCOPED_TRACE("step " + std::to_string(next_) + " of " + std::to_string(steps_.size()));
      steps_[next_ - 1]();
      return;
    }
    scripted.PushKey(keys::F(10));
  }

  platform::InputSource& input_;
  std::filesystem::path directory_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  TarvikSession* session_ = nullptr;
};

}  // namespace textdbg::testing
