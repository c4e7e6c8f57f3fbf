// icddbg: the debugger front end over the in-circuit debugger on a serial
// line (COM1 or COM2, chosen by the first argument); a second argument
// names the hex file to load instead of program.hex.
#include "frontend/shell/debugger_main.h"
#include "frontend/shell/fatal_line_report.h"
#include "icd/icd_settings.h"

int main(int argc, char** argv) {
  // A line that fails ends the program through the shell, which shows the
  // message box and restores the terminal.
  icd::Settings().onFatal = ShowFatalLineAndExit;
  return RunDebugger(DebuggerSettings(argc, argv, 2));
}
