// simdbg: the debugger front end on the built-in 8051 simulator; an
// argument names the hex file to load instead of program.hex, and the
// peripheral options make the simulator an 8052.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "frontend/shell/debugger_main.h"
#include "frontend/shell/simdbg_options.h"
#include "frontend/shell/simdbg_serial_line.h"
#include "platform/standard_options.h"

using namespace frontend;

namespace {

constexpr int kExitUsage = 2;

constexpr char kHelp[] =
    "Usage: simdbg [--peripherals [--xtal MHZ] [--baud N] [--pins FILE] [--realtime]\n"
    "              [--uart pty]] [FILE.ihx|FILE.hex]\n"
    "       simdbg --help | --version\n"
    "Full-screen source-level debugger of 8051 programs on a built-in simulator.\n"
    "Loads program.hex from the current directory, opens listings (F3) with the\n"
    "link map program.map beside them and keeps the desktop in tarvik.sav.\n"
    "With FILE (SDCC's output), loads it instead and reads FILE.map and the\n"
    "debug records FILE.cdb beside it; F3 then opens .rst listings and C sources.\n"
    "\n"
    "  --help             show this help and exit\n"
    "  --version          show the program's name and version and exit\n"
    "  --peripherals      an 8052 with timers, serial port, interrupts and pins;\n"
    "                     the others below need it\n"
    "  --xtal MHZ         crystal frequency (default 11.0592)\n"
    "  --baud N           rate of the serial line (default 9600)\n"
    "  --pins FILE        external pin levels, lines \"CYCLE PIN LEVEL\" (1200 P3.2 0)\n"
    "  --realtime         run no faster than the crystal\n"
    "  --uart pty         the serial line on a pseudo-terminal, its path printed\n"
    "                     on stderr before the screen is taken\n"
    "  --history          keep a record of the run: the Debug menu gains Step back\n"
    "                     (Shift-F8), Run back (Shift-F4), Step out back (Shift-F7)\n"
    "  --history-size MIB the record's memory bound (default 64); its oldest part\n"
    "                     goes first\n"
    "\n"
    "Environment: ICD (directory of the help file tkhelp.hlp), ESCDELAY,\n"
    "MCS51_QUIET, TERM. Alt-X leaves the program, F1 shows help.\n"
    "See simdbg(1).\n";

int Usage(const std::string& message) {
  std::fprintf(stderr, "simdbg: %s\n%s\n", message.c_str(), kSimdbgUsage.data());
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerStandardOption(argc, argv, "simdbg", kHelp))
    return *answered;
  const auto parsed = ParseSimdbgOptions({argv + 1, argv + argc});
  if (const auto* error = std::get_if<SimdbgUsageError>(&parsed)) return Usage(error->message);
  const auto& options = std::get<SimdbgOptions>(parsed);
  TDebugAppSettings settings = DebuggerSettings(1, argv, 1);
  settings.programFile = options.programFile;
  settings.peripherals = options.peripherals;
  settings.historyBytes = options.historyBytes;
  if (options.peripherals.uartHost == UartHost::kPty) {
    try {
      auto pty = OpenSimdbgSerialLine();
      settings.serialLinePath = pty->SlavePath();
      // Before the screen is taken: the line stays on a redirected stderr.
      std::fprintf(stderr, "simdbg: serial line on %s\n", pty->SlavePath().c_str());
      settings.serialLine = std::move(pty);
    } catch (const std::system_error& error) {
      std::fprintf(stderr, "simdbg: no pseudo-terminal for the serial line: %s\n", error.what());
      return EXIT_FAILURE;
    }
  }
  return RunDebugger(std::move(settings));
}
