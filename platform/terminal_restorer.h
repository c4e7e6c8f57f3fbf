#pragma once
// Puts the terminal back as the program found it, whatever way the program
// ends: normal return, exit(), an uncaught exception (abort), SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE or a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT). Signals the program already ignores or handles are left alone.
// A stop (SIGTSTP) hands the terminal back to the shell until the program
// continues.
//
// Signal handlers can reach only static storage, so the restorer keeps the
// saved terminal settings and the reset text in static buffers; its state is
// the one process-wide global of the terminal layer, and there is one
// terminal per process.
#include <string_view>

namespace platform {

class TerminalRestorer {
 public:
  // Saves the settings of the terminal on fd and starts watching. The reset
  // text is written to outFd before the settings are restored.
  static void Arm(int fd, int outFd);
  // The text that undoes what the program switched on (modes, alternate
  // screen, colours, cursor); replaced as the program switches more on.
  static void SetResetText(std::string_view text);
  // What switches the program's modes on again after the process was
  // stopped (SIGTSTP) and continued; a byte is then written to wakeFd.
  static void SetResumeText(std::string_view text, int wakeFd);
  // Restores the terminal now; later calls do nothing until the next Arm.
  // Safe inside a signal handler. A program in the background restores
  // nothing: the terminal belongs to the foreground job then, and touching
  // it would stop the program again.
  static void Restore();
  // True while the program's process group is the terminal's foreground
  // group, or the terminal does not tell.
  static bool InForeground(int fd);
};

}  // namespace platform
