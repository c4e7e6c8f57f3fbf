#pragma once
// The main program of both debuggers: the terminal session, the application
// and its event loop. Returns the program's exit code.
#include "frontend/shell/debug_app.h"

int RunDebugger(TDebugAppSettings settings);

// The settings from the environment and the command line.
TDebugAppSettings DebuggerSettings(int argc, char** argv);
