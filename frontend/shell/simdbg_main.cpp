// simdbg: the debugger front end on the built-in 8051 simulator; an
// argument names the hex file to load instead of program.hex.
#include "frontend/shell/debugger_main.h"

int main(int argc, char** argv) { return RunDebugger(DebuggerSettings(argc, argv, 1)); }
