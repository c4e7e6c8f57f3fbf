#pragma once
// The one way tarvik51 ends: Terminate(exit code, message). Anything that
// fails, and the Quit command, calls it; it unwinds to the program's top
// level, which restores the screen, leaves the message in the report file
// (or on standard output) and exits with the code.
#include <stdexcept>
#include <string>

namespace textdbg {

class Termination : public std::runtime_error {
 public:
  Termination(int exitCode, const std::string& message)
      : std::runtime_error(message), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }
  std::string Message() const { return what(); }

 private:
  int exitCode_;
};

[[noreturn]] inline void Terminate(int exitCode, const std::string& message) {
  throw Termination(exitCode, message);
}

}  // namespace textdbg
