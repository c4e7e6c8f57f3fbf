#pragma once
// A screen that remembers the messages it was asked to show.
#include <string>
#include <vector>

#include "textdbg/tarvik_screen.h"

namespace textdbg::testing {

class RecordingScreen final : public TarvikScreen {
 public:
  void Attach(TarvikSession&) override {}
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void ShowProgress(int, std::string_view) override {}
  void DrawStatusLine() override { ++statusLineDraws; }
  void RewriteStartLine() override {}
  void Restore() override {}

  std::vector<std::string> messages;
  int statusLineDraws = 0;
};

}  // namespace textdbg::testing
