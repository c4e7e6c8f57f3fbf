#pragma once
// The calls and interrupt entries not yet returned from, outermost first:
// as the engine follows them where it does (the simulator's shadow stack),
// else reconstructed from the stack bytes in internal RAM: a pair of bytes
// is taken for a return address where the instruction just before the
// address it gives is a call of the program (ACALL or LCALL).
//
// A reconstruction can be wrong both ways, and says so: a pushed value that
// happens to look like such an address shows as a call, and an interrupt
// entry, whose return address follows any instruction, does not show.
#include <string>
#include <vector>

#include "target/call_frame.h"

class TTarget;

namespace core {

struct TCallStack {
  std::vector<CallFrame> Frames;
  // Empty when the engine knows the calls; else what the reconstruction
  // cannot tell.
  std::string Doubt;
};

TCallStack CallStackNow(TTarget& target);

}  // namespace core
