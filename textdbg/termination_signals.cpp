#include "textdbg/termination_signals.h"

#include <csignal>
#include <string>

#include "textdbg/termination.h"

namespace textdbg {
namespace {

// Signal handlers can reach only static storage.
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void NoteTerminationSignal(int signal) { caughtSignal = signal; }

}  // namespace

void WatchTerminationSignals() {
  std::signal(SIGTERM, NoteTerminationSignal);
  std::signal(SIGHUP, NoteTerminationSignal);
}

void EndOnTerminationSignal() {
  const int signal = caughtSignal;
  if (signal == 0) return;
  caughtSignal = 0;
  Terminate(1, std::string("Ended by ") + (signal == SIGHUP ? "SIGHUP" : "SIGTERM") +
                   ": the session was closed from outside.");
}

}  // namespace textdbg
