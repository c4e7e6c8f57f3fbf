#!/bin/sh
# The adapter as DebugClient starts it: a runtime and one argument, here
# this script and nothing; MCS51_DAP names the program.
exec "$MCS51_DAP"
