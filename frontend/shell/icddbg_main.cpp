// icddbg: the debugger front end over the in-circuit debugger on a serial
// line (COM1 or COM2, chosen by the first argument); a second argument
// names the hex file to load instead of program.hex; --xtal tells the
// board's crystal.
#include <cstdio>

#include "frontend/shell/debugger_main.h"
#include "frontend/shell/fatal_line_report.h"
#include "frontend/shell/icddbg_options.h"
#include "icd/icd_settings.h"
#include "platform/standard_options.h"

using namespace frontend;

namespace {

constexpr int kExitUsage = 2;

constexpr char kHelp[] =
    "Usage: icddbg [--xtal MHZ] [COM1 | COM2 [FILE.ihx]]\n"
    "       icddbg --help | --version\n"
    "Full-screen source-level debugger of 8051 programs over the in-circuit\n"
    "debugger (ICD) on a serial line at 9600 baud, 8 data bits, 2 stop bits.\n"
    "An argument ending in 2 picks COM2 (/dev/ttyS1), anything else COM1\n"
    "(/dev/ttyS0). Loads program.hex from the current directory and keeps the\n"
    "desktop in tarvik.sav. With FILE (SDCC's output), loads it instead and\n"
    "reads FILE.map and the debug records FILE.cdb beside it.\n"
    "\n"
    "  --xtal MHZ   the board's crystal, for the rates of the Peripherals window\n"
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
  const auto parsed = ParseIcddbgOptions({argv + 1, argv + argc});
  if (const auto* error = std::get_if<IcddbgUsageError>(&parsed)) {
    std::fprintf(stderr, "icddbg: %s\n%s\n", error->message.c_str(), kIcddbgUsage.data());
    return kExitUsage;
  }
  const auto& options = std::get<IcddbgOptions>(parsed);
  TDebugAppSettings settings = DebuggerSettings(1, argv, 1);
  settings.portArgument = options.portArgument;
  settings.programFile = options.programFile;
  // The ICD engine takes the crystal as the board's; its chip is real.
  if (options.boardXtalHz) {
    settings.peripherals.on = true;
    settings.peripherals.settings.xtalHz = *options.boardXtalHz;
  }
  return RunDebugger(std::move(settings));
}
