#pragma once
// How the simulator engine runs TTarget (Step, Run, Run with a request) on
// its simulator host, and RunTarget, Run open to the simulator's tools
// (sim51, tests, benchmarks) with a step limit and an optional
// per-instruction observer.
//
// The keyboard is not polled after every instruction: asking a terminal
// whether a key is waiting costs far more than an instruction. It is polled
// after every kKeyPollInterval instructions, which is well under a
// millisecond at full speed and a few milliseconds even in a sanitizer
// build, so Esc stops a run within 10 ms. Every key read meanwhile is
// dropped, and so is every key still waiting when the run ends, as if the
// keyboard had been polled after each instruction. A host's run watcher
// (TargetHost::runWatch) is asked in the keyboard's place, and once more
// when the run ends instead of the keys being dropped; in a run that keeps
// the crystal's pace or serves a host line it is asked after every chunk of
// instructions, a few milliseconds of the chip.
#include <cstdint>

#include "sim/simulator_host.h"
#include "target/data_break_points.h"
#include "target/target.h"

namespace sim {

// With peripherals the host serial line is served after every chunk of
// instructions, and a realtime run pauses whenever it is ahead of the
// crystal (simulator_host.h). While the CPU idles, each machine cycle
// counts as a step.
//
// Run of TTarget with at most maxSteps instructions (kStepLimit when they are
// used up before a point or Esc ends the run; StartText then stays as it
// was). An observer slows the run to one instruction per call.
RunResult RunTarget(TTarget& target, std::uint64_t maxSteps,
                    const InstructionObserver& observer = nullptr);

// RunTarget that also ends, with kDataAccess, after the first instruction
// that reads or writes a byte of dataBreakPoints (simulator_host.h).
RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const DataBreakPoints& dataBreakPoints,
                    const InstructionObserver& observer = nullptr);

}  // namespace sim
