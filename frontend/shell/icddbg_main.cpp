// icddbg: the debugger front end over the in-circuit debugger on a serial
// line (COM1 or COM2, chosen by the first argument); a second argument
// names the hex file to load instead of program.hex.
#include "frontend/shell/debugger_main.h"
#include "frontend/shell/fatal_line_report.h"
#include "icd/icd_settings.h"
#include "platform/standard_options.h"

using namespace frontend;

namespace {

constexpr char kHelp[] =
    "Usage: icddbg [COM1 | COM2 [FILE.ihx]]\n"
    "       icddbg --help | --version\n"
    "Full-screen source-level debugger of 8051 programs over the in-circuit\n"
    "debugger (ICD) on a serial line at 9600 baud, 8 data bits, 2 stop bits.\n"
    "An argument ending in 2 picks COM2 (/dev/ttyS1), anything else COM1\n"
    "(/dev/ttyS0). Loads program.hex from the current directory and keeps the\n"
    "desktop in tarvik.sav. With FILE (SDCC's output), loads it instead and\n"
    "reads FILE.map and the debug records FILE.cdb beside it.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the program's name and version and exit\n"
    "\n"
    "Environment: ICD_COM1, ICD_COM2 (the devices of COM1 and COM2), ICD\n"
    "(directory of the help file tkhelp.hlp), ESCDELAY, MCS51_QUIET, TERM.\n"
    "Alt-X leaves the program, F1 shows help. See icddbg(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerStandardOption(argc, argv, "icddbg", kHelp))
    return *answered;
  // A line that fails ends the program through the shell, which shows the
  // message box and restores the terminal.
  icd::Settings().onFatal = ShowFatalLineAndExit;
  return RunDebugger(DebuggerSettings(argc, argv, 2));
}
