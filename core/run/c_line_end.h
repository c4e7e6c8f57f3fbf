#pragma once
// Where a step by C line ends: where another C line's code starts, or
// where the code of a line starts at another call depth (a call or a
// return, also of the same line). A line whose code loops back to its own
// start (a busy wait) goes on.
#include <cstdint>

#include "core/program/line_index.h"

namespace core {

// Where the step began: the line holding the PC and SP then.
struct TCLineStart {
  const TSourceLine* Line = nullptr;
  std::uint8_t Sp = 0;
};

// The stack pointer's distance from the start's: above 0 deeper in calls
// (the 8051's stack grows upward), below 0 returned.
int DepthFrom(std::uint8_t sp, std::uint8_t startSp);

// Whether the step from start ends with the PC at pc and SP at sp; over: not
// in calls made from the start's depth.
bool EndsCLine(const TLineIndex& lines, const TCLineStart& start, std::uint16_t pc, std::uint8_t sp, bool over);

}  // namespace core
