#pragma once
// The main program of both debuggers: the terminal session, the application
// and its event loop. Returns the program's exit code.
#include "frontend/shell/debug_app.h"

namespace frontend {

int RunDebugger(TDebugAppSettings settings);

// The settings from the environment and the command line; the argument at
// programArgument, when there is one, names the program's hex file.
TDebugAppSettings DebuggerSettings(int argc, char** argv, int programArgument);

}  // namespace frontend
