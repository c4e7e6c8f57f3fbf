// tarvik51 <problemName> <moduleName> <reportFile>: the text-mode
// simulator-debugger of one PL/M-51 module.
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_input.h"
#include "platform/standard_options.h"
#include "platform/terminal.h"
#include "textdbg/command_line.h"
#include "textdbg/main_loop.h"
#include "textdbg/screen/tarvik_display.h"
#include "textdbg/tarvik_program.h"
#include "textdbg/termination_signals.h"

namespace {

constexpr char kHelp[] =
    "Usage: tarvik51 <problemName> <moduleName> <reportFile>\n"
    "       tarvik51 --help | --version\n"
    "Text-mode simulator-debugger of one PL/M-51 module: shows the module's\n"
    "listing <moduleName>.LST with the link map <problemName>.MAP and runs the\n"
    "program <problemName>.HEX on the simulator. The final message goes to\n"
    "<reportFile>, or to standard output when that name is empty (\"\").\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the program's name and version and exit\n"
    "\n"
    "Environment: ESCDELAY, MCS51_QUIET, TERM. F1 shows the keys, F10 quits.\n"
    "See tarvik51(1).\n";

// A wrong command line is reported before the terminal is taken.
int ReportUsage(const std::vector<std::string>& arguments) {
  platform::ScriptedInput noKeys;
  textdbg::NullTarvikScreen noScreen;
  return textdbg::RunTarvik51(arguments, noKeys, noScreen, {std::cout, std::cerr},
                              [](textdbg::TarvikSession&) {});
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerStandardOption(argc, argv, "tarvik51", kHelp))
    return *answered;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto commandLine = textdbg::ParseCommandLine(arguments);
  if (!commandLine) return ReportUsage(arguments);
  // What goes to standard output and standard error waits until the
  // terminal is back.
  std::ostringstream standardOutput;
  std::ostringstream errorOutput;
  int exitCode = 1;
  {
    // Watched before the terminal is taken: a request to end that comes
    // while the program waits in the background still gives a report.
    textdbg::WatchTerminationSignals();
    std::unique_ptr<platform::Terminal> terminal;
    try {
      terminal = std::make_unique<platform::Terminal>();
    } catch (const std::exception& error) {
      return textdbg::ReportOutcome(commandLine->reportFile,
                                    std::string("No terminal: ") + error.what(), 1,
                                    {std::cout, std::cerr});
    }
    platform::Console console = terminal->Console();
    textdbg::TarvikDisplay display(console.display);
    exitCode = textdbg::RunTarvik51(
        arguments, console.input, display, {standardOutput, errorOutput},
        [&](textdbg::TarvikSession& session) {
          textdbg::MainLoop(session, display, console.input, console.clock).Run();
        });
  }
  std::cout << standardOutput.str();
  std::cerr << errorOutput.str();
  return exitCode;
}
