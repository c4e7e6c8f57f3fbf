#pragma once
// Steps by C lines and over calls as the debugger's step commands make
// them: from StartText, with the break point of BreakText, answering as Run
// does, planned by the run planner (run_planner.h) the same over the
// simulator and the ICD. A C line begins at an address a C-line record
// gives; code without records (SDCC's start-up and library code, assembler
// modules) is run through, never stopped in.
#include <cstdint>
#include <optional>

#include "core/program/line_index.h"

class TTarget;

namespace core {

// From StartText until a different C line starts: into called functions
// that have C lines, or, with over, only back at this call depth or above
// (the stack pointer no higher than it was). A line whose code loops back
// to its own start (a busy wait) is run until it ends; returning from the
// function ends it too. From the reset address the step runs to main. The
// break point stops the step as it stops Run; the answer is Run's.
std::uint8_t StepCLine(TTarget& target, const TLineIndex& lines, bool over);

// From StartText out to the caller: its next C line, or without lines the
// instruction after the call. None, with nothing run, when the call stack
// names no caller.
std::optional<std::uint8_t> StepOut(TTarget& target, const TLineIndex& lines);

// Whether the instruction at address is ACALL or LCALL.
bool IsCallAt(TTarget& target, std::uint16_t address);
// From StartText, on a call: runs until the call returns to the
// instruction after it, or stops at the break point. The answer is Run's.
std::uint8_t RunOverCall(TTarget& target);

}  // namespace core
