#pragma once
// Why and where a run of the target ended (TTarget::Run with a request,
// run_request.h). A new reason goes at the end of StopReason, together with
// the test an engine makes for it where it classifies a stop.
#include <cstdint>
#include <optional>

#include "target/data_break_points.h"

enum class StopReason : std::uint8_t {
  kBreakPoint,  // PC reached an address of the request's break points
  kStopPoint,   // PC reached an address of the request's stops (its stack test passed)
  kStepDone,    // the one instruction of the request ran
  kPause,       // Esc, or the host's run watch, ended the run
  kStepLimit,   // the request's step limit was used up
  kPowerDown,   // the program set PCON's PD bit (simulator with peripherals)
  kNoAnswer,    // the ICD stopped answering; the line is closed
  kDataAccess,  // an instruction read or wrote a byte of the request's data break points
};

struct StopEvent {
  StopReason reason = StopReason::kStepDone;
  // Where the target stands: the next instruction's address, which for
  // kBreakPoint and kStopPoint is the address of the set that was reached.
  std::uint16_t pc = 0;
  // With kDataAccess: the point whose byte the instruction before pc
  // touched, and how.
  std::optional<DataBreakPoint> dataPoint = std::nullopt;
};
