#include "tests/platform/tmux_pane.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t length = std::fread(buffer, 1, sizeof buffer, pipe))
      output.append(buffer, length);
    ::pclose(pipe);
  }
  return output;
}

namespace {

int NextPaneNumber() {
  static int panes = 0;
  return ++panes;
}

}  // namespace

TmuxPane::TmuxPane(const std::string& command, TmuxPaneSize size, const std::string& directory)
    : tmux_("LC_ALL=C.UTF-8 tmux -u -f /dev/null -L mcs51-test-" + std::to_string(::getpid()) +
            "-" + std::to_string(NextPaneNumber()) + " ") {
  const std::string place = directory.empty() ? "" : " -c '" + directory + "'";
  Shell(tmux_ + "new-session -d -x " + std::to_string(size.width) + " -y " +
        std::to_string(size.height) + place + " \"" + command + "\"");
}

TmuxPane::~TmuxPane() { Shell(tmux_ + "kill-server"); }

std::string TmuxPane::Screen() const { return Shell(tmux_ + "capture-pane -p"); }

std::string TmuxPane::Display(const std::string& format) const {
  return Shell(tmux_ + "display -p '" + format + "'");
}

void TmuxPane::Send(const std::string& keys) const { Shell(tmux_ + "send-keys " + keys); }

bool TmuxPane::WaitFor(const std::string& text) const {
  // Generous for a loaded machine: a pane that shows the text ends it at once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return Screen().find(text) != std::string::npos;
}
