#pragma once
// A run of the target as data: what the debugging core asks an engine to do
// (TTarget::Run(const RunRequest&)), answered by a StopEvent (stop_event.h).
//
//   kOneInstruction  one instruction from PC; break points are not looked
//                    at; the answer is kStepDone.
//   kRun             instructions from PC until one of these ends the run,
//                    tested after each instruction (so at least one runs):
//                    - PC at an address of breakPoints: kBreakPoint (wins
//                      when PC is in both sets);
//                    - PC at an address of stops, and, when stackAtOrBelow
//                      is set, SP at or below that value (compared as the
//                      signed difference of the two bytes, as the stack
//                      grows upward): kStopPoint. A stop whose stack test
//                      fails is run through;
//                    - Esc or the host's run watch: kPause;
//                    - stepLimit instructions run: kStepLimit;
//                    - in the simulator, an instruction that read or wrote
//                      a byte of dataBreakPoints: kDataAccess, with PC after
//                      it (target/data_break_points.h); the ICD has no such
//                      comparators and runs as if the set were empty.
//                    A run with no stops and no break points is a free run.
//
// The usual requests, in the core's words:
//   run to main, to the cursor       ToAddress(a)
//   step into the next C line        ToAddresses(starts of C lines)
//   step over a call                 ToAddress(return address), stack at or below SP now
//   step over a C line               ToAddresses(C lines), stack at or below SP now
//   step out                         ToAddress(return address), stack at or below SP - 2
// Break points go into breakPoints of each. Conditions and hit counts are
// the core's: it resumes with the same request when a condition is false.
//
// The simulator tests one bit per instruction whatever the sets hold. The
// ICD engine has two address comparators, its stop and break points: a run
// whose stops and break points are at most two addresses (none of them
// 0000h) goes with CmdGo, every other one in single steps; a stop that fails
// its stack test costs a step off and another CmdGo. stepLimit counts the
// simulator's instructions (an idle machine cycle counts as one) and the ICD
// engine's single steps; it does not limit a run the ICD makes on its own.
#include <cstdint>
#include <limits>
#include <optional>

#include "target/address_set.h"
#include "target/data_break_points.h"

struct RunRequest {
  enum class Kind : std::uint8_t { kOneInstruction, kRun };
  static constexpr std::uint64_t kNoStepLimit = std::numeric_limits<std::uint64_t>::max();

  Kind kind = Kind::kRun;
  AddressSet stops;
  std::optional<std::uint8_t> stackAtOrBelow;
  AddressSet breakPoints;
  std::uint64_t stepLimit = kNoStepLimit;
  DataBreakPoints dataBreakPoints;

  static RunRequest OneInstruction() {
    RunRequest request;
    request.kind = Kind::kOneInstruction;
    return request;
  }
  static RunRequest FreeRun(const AddressSet& breakPoints = {}) { return ToAddresses({}, breakPoints); }
  static RunRequest ToAddresses(const AddressSet& stops, const AddressSet& breakPoints = {}) {
    RunRequest request;
    request.stops = stops;
    request.breakPoints = breakPoints;
    return request;
  }
  static RunRequest ToAddress(std::uint16_t stop, const AddressSet& breakPoints = {}) {
    return ToAddresses(AddressSet{stop}, breakPoints);
  }

  // Whether SP passes the stack test of the stops.
  bool StackAllows(std::uint8_t sp) const {
    return !stackAtOrBelow || static_cast<std::int8_t>(static_cast<std::uint8_t>(sp - *stackAtOrBelow)) <= 0;
  }
};
