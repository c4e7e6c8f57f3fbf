// tarvik51 <problemName> <moduleName> <reportFile>: the text-mode
// simulator-debugger of one PL/M-51 module.
#include <iostream>
#include <string>
#include <vector>

#include "platform/scripted_input.h"
#include "textdbg/tarvik_program.h"
#include "textdbg/tarvik_screen.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Until the full-screen main loop is in place the program starts up,
  // reports the outcome of the analysis and ends as Quit would.
  platform::ScriptedInput noKeys;
  textdbg::NullTarvikScreen screen;
  return textdbg::RunTarvik51(arguments, noKeys, screen, std::cout, [](textdbg::TarvikSession&) {});
}
