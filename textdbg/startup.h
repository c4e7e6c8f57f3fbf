#pragma once
// tarvik51's start-up after the command line has been read: the module
// check, the analysis of listing, cross-reference and map with its progress
// texts, the hex file, the statement marks and the power-on reset.
#include "textdbg/tarvik_session.h"

namespace textdbg {

// Ends the program through Terminate on any failure.
void StartUp(TarvikSession& session);

}  // namespace textdbg
