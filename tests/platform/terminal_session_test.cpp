// The terminal session of a program, started and ended in a child process
// whose controlling terminal is a pseudo-terminal; the test is the terminal.
#include "platform/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// What the program sent until text arrived, or a second passed.
std::string ReadUntil(int master, std::string_view text) {
  std::string sent;
  const auto end = std::chrono::steady_clock::now() + 1s;
  while (sent.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd wait{master, POLLIN, 0};
    if (::poll(&wait, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t length = ::read(master, buffer, sizeof buffer);
    if (length <= 0) break;
    sent.append(buffer, static_cast<std::size_t>(length));
  }
  return sent;
}

// A program that ends right after start leaves no answer of the terminal
// to its own query behind for the shell, even when the answer is late.
TEST(TerminalSession, AnEarlyEndReadsTheLateAnswerToItsQuery) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
    GTEST_SKIP() << "no pseudo-terminals";
  const std::string slavePath = ::ptsname(master);
  // Kept open, so that what the program leaves unread stays in the queue.
  const int shellSide = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(shellSide, 0);
  termios raw{};
  ::tcgetattr(shellSide, &raw);
  ::cfmakeraw(&raw);  // the queue then counts every byte, lines or not
  ::tcsetattr(shellSide, TCSANOW, &raw);
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ::ioctl(shellSide, TIOCSWINSZ, &size);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();
    const int terminal = ::open(slavePath.c_str(), O_RDWR);
    if (terminal < 0) ::_exit(3);
    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("TMUX");
    { Terminal session; }
    ::_exit(0);
  }
  const std::string sent = ReadUntil(master, "\x1b[c");
  EXPECT_NE(sent.find("\x1b[c"), std::string::npos) << "the program asked nothing";
  std::this_thread::sleep_for(100ms);
  ASSERT_EQ(::write(master, "\x1b[?1;2c", 7), 7);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  int left = -1;
  ::ioctl(shellSide, FIONREAD, &left);
  EXPECT_EQ(left, 0) << "bytes of the answer left for the shell";
  ::close(shellSide);
  ::close(master);
}

}  // namespace
}  // namespace platform
