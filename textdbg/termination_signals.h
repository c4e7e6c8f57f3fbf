#pragma once
// SIGTERM and SIGHUP end tarvik51 the way every other end does, through
// Terminate, so that whoever started it finds a report. The handler only
// notes the signal; the idle loop, the line editor and the run loop look at
// the note and end the program from there.
namespace textdbg {

// From now on SIGTERM and SIGHUP are noted instead of killing the process.
void WatchTerminationSignals();

// Terminate(1, ...) when one of the signals came.
void EndOnTerminationSignal();

}  // namespace textdbg
