#pragma once
// A whole debugger run without a terminal: a scratch directory holding the
// fixture program.hex, the application on a headless session, and every
// message box answered with Enter, or answerKey (what the screen showed
// is kept).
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
  explicit DebuggerSession(const std::string& name) {
    // Named by process as well: other builds may run these tests at the same time.
    dir = std::filesystem::path(testing::TempDir()) /
          ("simdbg_app_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file("tests/fixtures/frontend/app/program.hex", dir / "program.hex");
    settings.icdVariable = HelpDirectory();
    settings.directory = dir.string();
  }
  ~DebuggerSession() {
    Stop();
    std::error_code ignored;  // a destructor must not throw
    std::filesystem::remove_all(dir, ignored);
  }

  static std::string HelpDirectory() {
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    return std::string(build ? build : "build") + "/share";
  }

  void Start() {
    session = std::make_unique<ui::THeadlessSession>();
    session->input.OnEmpty([this](platform::ScriptedInput& input) {
      if (!answerBoxes) return;
      // A view that Enter does not close would otherwise wait for ever.
      if (boxes.size() > 50) throw std::runtime_error("a box does not close on Enter");
      boxes.push_back(ScreenText());
      input.PushKey(answerKey);
    });
    app = std::make_unique<TDebugApp>(session->console, settings);
    session->Attach(*app);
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
};
