#pragma once
// SIGTERM and SIGHUP as requests to end the program. Once they are watched,
// their handler only notes the signal; the program looks at the note from
// its main loop (and from the loops of long runs), ends from there as it
// ends by its own command, and so puts back its terminal and devices and
// writes what it keeps on the way out. Nothing is done inside the handler,
// so a program stopped in the background, whose every terminal access would
// stop it again, still ends once it is continued.
namespace platform {

// From now on SIGTERM and SIGHUP are noted instead of killing the process.
// The handler does not restart interrupted system calls, so a wait of the
// program ends early when one comes.
void WatchTerminationRequests();

// True when the signal is one the program watches (it ends by itself).
bool TerminationWatched(int signal);

// The signal that asked the program to end, 0 while none did.
int TerminationRequest();

// The request, which is forgotten.
int TakeTerminationRequest();

}  // namespace platform
