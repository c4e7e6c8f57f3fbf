#include "platform/terminal_restorer.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                            SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGPIPE};

struct SavedTerminal {
  termios settings{};
  int fd = -1;
  int outFd = -1;
  char reset[512] = {};
  std::size_t resetLength = 0;
  std::atomic<bool> armed{false};
  bool atExitInstalled = false;
};

SavedTerminal saved;

void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Restores the terminal, then lets the signal do what it would have done.
void OnSignal(int signal) {
  TerminalRestorer::Restore();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void RestoreAtExit() { TerminalRestorer::Restore(); }

}  // namespace

void TerminalRestorer::Arm(int fd, int outFd) {
  if (::tcgetattr(fd, &saved.settings) != 0) return;
  saved.fd = fd;
  saved.outFd = outFd;
  saved.armed = true;
  if (!saved.atExitInstalled) {
    std::atexit(RestoreAtExit);
    saved.atExitInstalled = true;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // The handler runs once: a second fault inside it ends the process.
  action.sa_flags = SA_RESETHAND;
  // Signals the program ignores or handles itself stay as they are.
  for (int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      ::sigaction(signal, &action, nullptr);
  }
}

void TerminalRestorer::SetResetText(std::string_view text) {
  const std::size_t length = std::min(text.size(), sizeof saved.reset);
  saved.resetLength = 0;
  std::memcpy(saved.reset, text.data(), length);
  saved.resetLength = length;
}

void TerminalRestorer::Restore() {
  if (!saved.armed.exchange(false)) return;
  WriteAll(saved.outFd, saved.reset, saved.resetLength);
  ::tcsetattr(saved.fd, TCSAFLUSH, &saved.settings);
}

}  // namespace platform
