#pragma once
// Everything tarvik51 knows about the program it debugs, from start-up to
// Quit: its command line and files, the module's tables, the simulator,
// the debugger's points and what its screen shows.
#include "platform/input_source.h"
#include "textdbg/command_line.h"
#include "textdbg/debugger_view.h"
#include "textdbg/module_tables.h"
#include "textdbg/tarvik_screen.h"
#include "textdbg/tarvik_simulator.h"

namespace textdbg {

struct TarvikSession {
  TarvikSession(platform::InputSource& input, TarvikScreen& sessionScreen)
      : screen(sessionScreen), simulator(input, sessionScreen) {}

  TarvikScreen& screen;
  CommandLine commandLine;
  FileNames fileNames;
  ModuleTables tables;
  TarvikSimulator simulator;
  RunPoints points;
  // The power-on record, first in the statement list after start-up.
  const TStatement* powerOn = nullptr;
  const TStatement* currentStatement = nullptr;
  DebuggerView view;
};

}  // namespace textdbg
