#pragma once
// The whole debugger (simdbg's front end on the simulator), headless, in a
// scratch copy of the example program's directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/desktop/debugger_globals.h"
#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/shell/debug_app.h"
#include "platform/cp866.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

namespace listing_test {

namespace fs = std::filesystem;
namespace keys = platform::keys;

// The example program's files, copied so that the debugger may write its
// desktop file and the tests may remove a listing.
class ExampleDirectory {
 public:
  ExampleDirectory() {
    const fs::path source = fs::current_path() / "examples";
    dir_ = fs::temp_directory_path() /
           ("listing_window_test_" + std::to_string(::getpid()) + "_" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"MAIN.LST", "BUFFER.LST", "PROGRAM.MAP", "PROGRAM.HEX"})
      fs::copy_file(source / name, dir_ / name);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~ExampleDirectory() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  ExampleDirectory(const ExampleDirectory&) = delete;
  ExampleDirectory& operator=(const ExampleDirectory&) = delete;
  const fs::path& Path() const { return dir_; }

 private:
  fs::path dir_;
  fs::path previous_;
};

class DebuggerSession : public ::testing::Test {
 protected:
  DebuggerSession() { StartDebugger(); }

  void StartDebugger() {
    // A first start greets with a box; a restored desktop does not.
    if (!fs::exists(example.Path() / "tarvik.sav")) session.Key(keys::kEnter);
    TDebugAppSettings settings;
    settings.icdVariable = example.Path().string();
    settings.directory = example.Path().string();
    // Until the session is attached, a box waiting for a key that never
    // comes would wait for ever: fail instead.
    session.input.OnEmpty([](platform::ScriptedInput&) { throw ui::TScriptExhausted(); });
    app = std::make_unique<TDebugApp>(session.console, settings);
    session.input.OnEmpty(nullptr);
    session.Attach(*app);
  }

  void RestartDebugger() {
    app.reset();
    StartDebugger();
  }

  TListingWindow* Open(const std::string& fileName) {
    ListingFileName = fileName;
    app->OpenListing(ui::TRect(0, 0, 65, 18));
    auto* window = dynamic_cast<TListingWindow*>(ui::TApplication::DeskTop->Current);
    EXPECT_NE(window, nullptr) << fileName;
    return window;
  }

  void Press(keys::KeyCode key) {
    session.Key(key);
    session.RunUntilIdle();
  }

  // Sends a command to the focused view, as a key bound to it would.
  void Command(ui::TCommand command) {
    ui::TEvent event = ui::TEvent::Command(command);
    app->HandleEvent(event);
  }

  // The screen row that shows text, or -1.
  int RowOf(const std::string& utf8) { return session.Find(platform::Utf8ToCp866(utf8)).second; }
  int ColumnOf(const std::string& utf8) { return session.Find(platform::Utf8ToCp866(utf8)).first; }

  ExampleDirectory example;
  ui::THeadlessSession session;
  std::unique_ptr<TDebugApp> app;
};

}  // namespace listing_test
