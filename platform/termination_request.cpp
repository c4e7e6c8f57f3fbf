#include "platform/termination_request.h"

#include <signal.h>

#include <atomic>

namespace platform {
namespace {

constexpr int kWatched[] = {SIGTERM, SIGHUP};

// Signal handlers can reach only static storage.
volatile sig_atomic_t requested = 0;
std::atomic<bool> watching{false};

extern "C" void NoteRequest(int signal) { requested = signal; }

}  // namespace

void WatchTerminationRequests() {
  struct sigaction action {};
  action.sa_handler = NoteRequest;
  sigemptyset(&action.sa_mask);
  for (const int signal : kWatched) sigaction(signal, &action, nullptr);
  watching = true;
}

bool TerminationWatched(int signal) {
  if (!watching) return false;
  for (const int watched : kWatched)
    if (watched == signal) return true;
  return false;
}

int TerminationRequest() { return requested; }

int TakeTerminationRequest() {
  const int signal = requested;
  requested = 0;
  return signal;
}

}  // namespace platform
