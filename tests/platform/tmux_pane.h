#pragma once
// A program in a tmux pane of a tmux server of its own, on a socket no other
// test uses, for the tests that drive a program as a person would.
#include <string>

// Runs the command in a shell and returns what it wrote to standard output.
std::string Shell(const std::string& command);

struct TmuxPaneSize {
  int width;
  int height;
};

class TmuxPane {
 public:
  // The command runs in directory (empty: the current one).
  TmuxPane(const std::string& command, TmuxPaneSize size, const std::string& directory = "");
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string Screen() const;
  // tmux's display-message for the format, e.g. "#{alternate_on}".
  std::string Display(const std::string& format) const;
  // Keys as tmux send-keys takes them.
  void Send(const std::string& keys) const;
  // Waits until the pane shows text; false after a minute.
  bool WaitFor(const std::string& text) const;

 private:
  std::string tmux_;
};
