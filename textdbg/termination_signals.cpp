/*
 * Turns a termination request noted by the platform layer into a Terminate exception, thrown from
 * ordinary code at the point where EndOnTerminationSignal is called.
 */
#include "textdbg/termination_signals.h"

#include <csignal>
#include <string>

#include "platform/termination_request.h"
#include "textdbg/termination.h"

namespace textdbg {

void WatchTerminationSignals() { platform::WatchTerminationRequests(); }

void EndOnTerminationSignal() {
  const int signal = platform::TakeTerminationRequest();
  if (signal == 0) return;
  Terminate(1, std::string("Ended by ") + (signal == SIGHUP ? "SIGHUP" : "SIGTERM") +
                   ": the session was closed from outside.");
}

}  // namespace textdbg
