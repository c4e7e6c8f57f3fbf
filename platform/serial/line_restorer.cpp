#include "platform/serial/line_restorer.h"

#include <signal.h>
#include <sys/ioctl.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/termination_request.h"

namespace platform {

namespace {

// A program opens one line; a few slots leave room for tests and tools.
constexpr std::size_t kSlots = 4;

struct Slot {
  std::atomic<bool> used{false};
  SavedLineState state;
};

std::array<Slot, kSlots> slots;

constexpr std::array<int, 9> kFatalSignals = {SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGABRT,
                                              SIGSEGV, SIGBUS, SIGFPE,  SIGILL};
std::array<struct sigaction, kFatalSignals.size()> previousActions;

void RestoreAll() {
  for (Slot& slot : slots)
    if (slot.used.load()) RestoreLineState(slot.state);
}

void OnFatalSignal(int signal) {
  RestoreAll();
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] != signal) continue;
    sigaction(signal, &previousActions[i], nullptr);
    break;
  }
  // Delivered when this handler returns (the signal is blocked meanwhile);
  // a fault would also recur on its own as the instruction runs again.
  raise(signal);
}

void InstallHandlers() {
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    struct sigaction current {};
    sigaction(kFatalSignals[i], nullptr, &current);
    // A program that watches for requests to end closes its line itself.
    if (current.sa_handler == SIG_IGN || TerminationWatched(kFatalSignals[i])) continue;
    previousActions[i] = current;
    struct sigaction ours {};
    ours.sa_handler = OnFatalSignal;
    sigemptyset(&ours.sa_mask);
    sigaction(kFatalSignals[i], &ours, nullptr);
  }
  std::atexit(RestoreAll);
}

}  // namespace

void RestoreLineState(const SavedLineState& state) {
  tcsetattr(state.fd, TCSANOW, &state.settings);
  if (state.modemLinesKnown) ioctl(state.fd, TIOCMSET, &state.modemLines);
  ioctl(state.fd, TIOCNXCL);
}

bool RegisterLineForRestore(const SavedLineState& state) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  for (Slot& slot : slots) {
    if (slot.used.load()) continue;
    slot.state = state;
    slot.used.store(true);
    return true;
  }
  return false;
}

void UnregisterLineForRestore(int fd) {
  for (Slot& slot : slots)
    if (slot.used.load() && slot.state.fd == fd) slot.used.store(false);
}

}  // namespace platform
