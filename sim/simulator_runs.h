#pragma once
// Running the simulator engine: the loop behind TTarget::Run, open to tools
// of the simulator (sim51, tests, benchmarks) with a step limit and an
// optional per-instruction observer.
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
#include <functional>
#include <limits>

#include "target/target.h"

namespace sim {

inline constexpr std::uint64_t kKeyPollInterval = 32768;
inline constexpr std::uint64_t kUnlimitedSteps = std::numeric_limits<std::uint64_t>::max();

// kEscape also ends a run whose host serial line ended; kPowerDown, one
// that set PCON's PD bit (with peripherals only).
enum class RunEnd : std::uint8_t {
  kStopPoint = 0,
  kBreakPoint = 1,
  kEscape = 2,
  kStepLimit = 3,
  kPowerDown = 4,
};

struct RunResult {
  RunEnd end = RunEnd::kStopPoint;
  std::uint64_t steps = 0;  // instructions executed
};

// Called after each instruction with the address it was fetched from.
using InstructionObserver = std::function<void(std::uint16_t instructionAddress)>;

// With peripherals the host serial line is served after every chunk of
// instructions, and a realtime run pauses whenever it is ahead of the
// crystal. While the CPU idles, each machine cycle counts as a step.
//
// Run of TTarget with at most maxSteps instructions (kStepLimit when they are
// used up before a point or Esc ends the run; StartText then stays as it
// was). An observer slows the run to one instruction per call.
RunResult RunTarget(TTarget& target, std::uint64_t maxSteps,
                    const InstructionObserver& observer = nullptr);

}  // namespace sim
