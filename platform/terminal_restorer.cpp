#include "platform/terminal_restorer.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/termination_request.h"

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
  char resume[512] = {};
  std::size_t resumeLength = 0;
  int resumeWakeFd = -1;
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

void CopyText(std::string_view text, char* buffer, std::size_t capacity, std::size_t& length) {
  length = 0;
  const std::size_t copied = std::min(text.size(), capacity);
  std::memcpy(buffer, text.data(), copied);
  length = copied;
}

void OnStop(int);

void CatchStops() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
}

// Suspension (SIGTSTP from outside: in raw mode Ctrl-Z is a key): the shell
// gets its terminal back while the program is stopped, and the program its
// modes on resumption, with a wake-up that makes it draw its screen anew.
void OnStop(int) {
  const int savedErrno = errno;
  termios program{};
  const bool armed = saved.armed;
  if (armed) {
    ::tcgetattr(saved.fd, &program);
    WriteAll(saved.outFd, saved.reset, saved.resetLength);
    ::tcsetattr(saved.fd, TCSAFLUSH, &saved.settings);
  }
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Continued; in the background (bg) the program waits, stopped, until it
  // is in the foreground again or asked to end.
  CatchStops();
  while (armed && saved.armed && !TerminalRestorer::InForeground(saved.fd) &&
         TerminationRequest() == 0) {
    ::kill(0, SIGTTOU);
    ::poll(nullptr, 0, 100);  // an orphaned process group is not stopped
  }
  if (armed && saved.armed && TerminalRestorer::InForeground(saved.fd)) {
    ::tcsetattr(saved.fd, TCSAFLUSH, &program);
    WriteAll(saved.outFd, saved.resume, saved.resumeLength);
    if (saved.resumeWakeFd >= 0) WriteAll(saved.resumeWakeFd, "", 1);
  }
  errno = savedErrno;
}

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
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  // Signals the program ignores or handles itself stay as they are.
  for (int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      ::sigaction(signal, &action, nullptr);
  }
  struct sigaction current {};
  if (::sigaction(SIGTSTP, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) CatchStops();
}

void TerminalRestorer::SetResumeText(std::string_view text, int wakeFd) {
  CopyText(text, saved.resume, sizeof saved.resume, saved.resumeLength);
  saved.resumeWakeFd = wakeFd;
}

void TerminalRestorer::SetResetText(std::string_view text) {
  CopyText(text, saved.reset, sizeof saved.reset, saved.resetLength);
}

bool TerminalRestorer::InForeground(int fd) {
  const pid_t group = ::tcgetpgrp(fd);
  return group < 0 || group == ::getpgrp();
}

void TerminalRestorer::Restore() {
  if (!saved.armed.exchange(false)) return;
  if (!InForeground(saved.fd)) return;
  WriteAll(saved.outFd, saved.reset, saved.resetLength);
  ::tcsetattr(saved.fd, TCSAFLUSH, &saved.settings);
}

}  // namespace platform
