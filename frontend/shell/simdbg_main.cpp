// simdbg: the debugger front end on the built-in 8051 simulator; an
// argument names the hex file to load instead of program.hex.
#include "frontend/shell/debugger_main.h"
#include "platform/standard_options.h"

using namespace frontend;

namespace {

constexpr char kHelp[] =
    "Usage: simdbg [FILE.ihx|FILE.hex]\n"
    "       simdbg --help | --version\n"
    "Full-screen source-level debugger of 8051 programs on a built-in simulator.\n"
    "Loads program.hex from the current directory, opens listings (F3) with the\n"
    "link map program.map beside them and keeps the desktop in tarvik.sav.\n"
    "With FILE (SDCC's output), loads it instead and reads FILE.map and the\n"
    "debug records FILE.cdb beside it; F3 then opens .rst listings and C sources.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the program's name and version and exit\n"
    "\n"
    "Environment: ICD (directory of the help file tkhelp.hlp), ESCDELAY,\n"
    "MCS51_QUIET, TERM. Alt-X leaves the program, F1 shows help.\n"
    "See simdbg(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerStandardOption(argc, argv, "simdbg", kHelp))
    return *answered;
  return RunDebugger(DebuggerSettings(argc, argv, 1));
}
