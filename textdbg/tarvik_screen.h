#pragma once
// What the start-up, the simulator and Terminate ask of tarvik51's screen.
// The full-screen implementation lives with the main loop; NullTarvikScreen
// stands in where there is no screen (tests, and runs without a terminal).
#include <string_view>

namespace textdbg {

struct TarvikSession;

class TarvikScreen {
 public:
  virtual ~TarvikScreen() = default;
  // The session the screen shows from now on; the empty start-up screen is
  // painted.
  virtual void Attach(TarvikSession& session) = 0;
  // The message line (screen row 1).
  virtual void ShowMessage(std::string_view text) = 0;
  // A start-up progress text centred on a row of the text window.
  virtual void ShowProgress(int windowRow, std::string_view text) = 0;
  virtual void DrawStatusLine() = 0;
  // The start statement's first line without its start label, when it is on
  // screen.
  virtual void RewriteStartLine() = 0;
  // The screen and cursor as they were before the program started.
  virtual void Restore() = 0;
};

class NullTarvikScreen final : public TarvikScreen {
 public:
  void Attach(TarvikSession&) override {}
  void ShowMessage(std::string_view) override {}
  void ShowProgress(int, std::string_view) override {}
  void DrawStatusLine() override {}
  void RewriteStartLine() override {}
  void Restore() override {}
};

}  // namespace textdbg
