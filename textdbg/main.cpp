// tarvik51 <problemName> <moduleName> <reportFile>: the text-mode
// simulator-debugger of one PL/M-51 module.
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted_input.h"
#include "platform/terminal.h"
#include "textdbg/command_line.h"
#include "textdbg/main_loop.h"
#include "textdbg/screen/tarvik_display.h"
#include "textdbg/tarvik_program.h"
#include "textdbg/termination_signals.h"

namespace {

// A wrong command line is reported before the terminal is taken.
int ReportUsage(const std::vector<std::string>& arguments) {
  platform::ScriptedInput noKeys;
  textdbg::NullTarvikScreen noScreen;
  return textdbg::RunTarvik51(arguments, noKeys, noScreen, std::cout,
                              [](textdbg::TarvikSession&) {});
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto commandLine = textdbg::ParseCommandLine(arguments);
  if (!commandLine) return ReportUsage(arguments);
  // What goes to standard output waits until the terminal is back.
  std::ostringstream standardOutput;
  int exitCode = 1;
  {
    // Watched before the terminal is taken: a request to end that comes
    // while the program waits in the background still gives a report.
    textdbg::WatchTerminationSignals();
    std::unique_ptr<platform::Terminal> terminal;
    try {
      terminal = std::make_unique<platform::Terminal>();
    } catch (const std::exception& error) {
      textdbg::ReportOutcome(commandLine->reportFile, std::string("No terminal: ") + error.what(),
                             std::cout);
      return 1;
    }
    platform::Console console = terminal->Console();
    textdbg::TarvikDisplay display(console.display);
    exitCode = textdbg::RunTarvik51(
        arguments, console.input, display, standardOutput, [&](textdbg::TarvikSession& session) {
          textdbg::MainLoop(session, display, console.input, console.clock).Run();
        });
  }
  std::cout << standardOutput.str();
  return exitCode;
}
