#pragma once
// Gives a serial device back its previous settings when the program ends
// without closing the line: on exit() and on a fatal signal (hang-up,
// interrupt, quit, termination, abort, and the faults SIGSEGV, SIGBUS,
// SIGFPE, SIGILL).
//
// The handlers are installed when the first line registers and stay. Each
// one restores every registered device (tcsetattr and the modem-line ioctl
// are safe in a signal handler), puts back the handler that was installed
// before it and raises the signal again, so a terminal-restoring handler of
// the screen code installed earlier still runs, and the program ends as the
// signal would have ended it. A signal that was ignored stays ignored, and
// so do the requests to end a program watches (termination_request.h): it
// closes its line on its way out.
// The terminal restorer (terminal_restorer.h) takes only signals nobody
// handles yet, so the screen has to be armed before the line opens; the
// debuggers' start-up does so, bringing the application up before the
// target.
#include <termios.h>

namespace platform {

struct SavedLineState {
  int fd = -1;
  termios settings{};
  int modemLines = 0;
  bool modemLinesKnown = false;  // pseudo-terminals have no modem lines
};

// Registers a device whose settings were changed; false when all slots are
// taken (the program then relies on the ordinary close).
bool RegisterLineForRestore(const SavedLineState& state);
void UnregisterLineForRestore(int fd);
// Applies the saved settings to the device and ends its exclusive mode;
// safe in a signal handler.
void RestoreLineState(const SavedLineState& state);

}  // namespace platform
