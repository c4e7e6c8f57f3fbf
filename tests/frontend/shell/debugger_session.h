#pragma once
// A whole debugger run without a terminal: a scratch directory holding the
// program's files (the fixture program.hex unless a test names others), the
// application on a headless session, and every message box answered with
// Enter, or answerKey (what the screen showed is kept). With answerBoxes off
// the test answers boxes itself (WhenIdle) and a box that waits for a key
// no step pushes fails the test.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/shell/debug_app.h"
#include "platform/key_codes.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

class DebuggerSession {
 public:
  static constexpr const char* kFixtureProgram = "tests/fixtures/frontend/app/program.hex";

  explicit DebuggerSession(const std::string& name,
                           const std::vector<std::filesystem::path>& files = {kFixtureProgram}) {
    // Named by process as well: other builds may run these tests at the same time.
    dir = std::filesystem::path(testing::TempDir()) /
          ("simdbg_app_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::filesystem::path& file : files) std::filesystem::copy_file(file, dir / file.filename());
    settings.icdVariable = HelpDirectory();
    settings.directory = dir.string();
  }
  ~DebuggerSession() {
    Stop();
    std::error_code ignored;  // a destructor must not throw
    if (!previousDirectory_.empty()) std::filesystem::current_path(previousDirectory_, ignored);
    std::filesystem::remove_all(dir, ignored);
  }
  DebuggerSession(const DebuggerSession&) = delete;
  DebuggerSession& operator=(const DebuggerSession&) = delete;

  static std::string HelpDirectory() {
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    return std::string(build ? build : "build") + "/share";
  }

  // The scratch directory becomes the working directory, where the
  // debugger opens listings and their map, until the session ends.
  void WorkInDirectory() {
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }

  void Start() {
    session = std::make_unique<ui::THeadlessSession>();
    attached_ = false;
    // A first start greets with a box; a restored desktop does not.
    if (!answerBoxes && !std::filesystem::exists(dir / "tarvik.sav")) session->Key(platform::keys::kEnter);
    session->input.OnEmpty([this](platform::ScriptedInput& input) {
      if (!answerBoxes) {
        // Until the session is attached no step can answer a box: it would
        // wait for ever.
        if (!attached_) throw ui::TScriptExhausted();
        return;
      }
      // A view that Enter does not close would otherwise wait for ever.
      if (boxes.size() > 50) throw std::runtime_error("a box does not close on Enter");
      boxes.push_back(ScreenText());
      input.PushKey(answerKey);
    });
    app = std::make_unique<TDebugApp>(session->console, settings);
    session->Attach(*app);
    attached_ = true;
  }
  void Stop() {
    app.reset();
    session.reset();
  }
  void Restart() {
    Stop();
    boxes.clear();
    Start();
  }

  void Keys(std::initializer_list<platform::keys::KeyCode> keys) {
    for (platform::keys::KeyCode key : keys) session->Key(key);
    session->RunUntilIdle();
  }
  std::string ScreenText() const {
    std::string text;
    const auto& shown = session->display.Shown();
    for (int y = 0; y < session->display.Height(); ++y) text += shown.RowText(y) + "\n";
    return text;
  }
  bool BoxShowed(const std::string& cp866) const {
    for (const std::string& box : boxes)
      if (box.find(cp866) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  TDebugAppSettings settings;
  std::unique_ptr<ui::THeadlessSession> session;
  std::unique_ptr<TDebugApp> app;
  std::vector<std::string> boxes;
  // Off while a test answers a dialog itself (WhenIdle).
  bool answerBoxes = true;
  platform::keys::KeyCode answerKey = platform::keys::kEnter;

 private:
  std::filesystem::path previousDirectory_;
  bool attached_ = false;
};
