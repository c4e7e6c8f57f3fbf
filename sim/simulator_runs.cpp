// Step and Run of the simulator engine.
#include "sim/simulator_runs.h"

#include <algorithm>
#include <optional>

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "platform/key_codes.h"
#include "platform/serial/host_line.h"
#include "platform/termination_request.h"
#include "sim/engine_state.h"

namespace sim {

namespace {

constexpr int kStepPauseMs = 200;

bool IsEscape(const platform::InputEvent& event) {
  return event.kind == platform::EventKind::Key && event.keyCode == platform::keys::kEsc;
}

// Reads waiting events up to and including the first Esc; true when there
// was one. Other events are dropped.
bool EscapeWaiting(platform::InputSource* keys) {
  // A request to end the program ends its run as Esc does.
  if (platform::TerminationRequest() != 0) return true;
  if (keys == nullptr) return false;
  while (keys->EventWaiting()) {
    const auto event = keys->Read(0);
    if (!event) break;  // waiting bytes that make no event yet
    if (IsEscape(*event)) return true;
  }
  return false;
}

void DropWaitingEvents(platform::InputSource* keys) {
  if (keys == nullptr) return;
  while (keys->EventWaiting() && keys->Read(0)) {
  }
}

// A run's look at the keyboard: the host's watcher when it lent one, else
// the waiting keys. True ends the run as Esc does.
bool RunInterrupted(TTarget::EngineState& engine) {
  if (!engine.runWatch) return EscapeWaiting(engine.keys);
  return platform::TerminationRequest() != 0 || engine.runWatch();
}

// The end of a run: keys still waiting are dropped, or go to the watcher,
// which decides what becomes of them.
void EndRunKeys(TTarget::EngineState& engine) {
  if (engine.runWatch)
    engine.runWatch();
  else
    DropWaitingEvents(engine.keys);
}

// Copies TTarget's PC and the cycle count into the host's core and back, so
// the core runs on plain members while the front end sees TTarget's fields.
class CoreSession {
 public:
  explicit CoreSession(TTarget& target) : target_(target) {
    target.Engine().SetPc(target.PC);
    target.Engine().SetCycles(static_cast<std::uint32_t>(CycleCount));
  }
  ~CoreSession() {
    target_.PC = target_.Engine().Pc();
    CycleCount = static_cast<std::int32_t>(target_.Engine().Cycles());
  }
  CoreSession(const CoreSession&) = delete;
  CoreSession& operator=(const CoreSession&) = delete;

 private:
  TTarget& target_;
};

// After Step's instruction: 2 when Esc was pressed (or the program is asked
// to end), else 0; another key is read and dropped.
std::uint8_t StepKey(TTarget::EngineState& engine) {
  if (platform::TerminationRequest() != 0) return 2;
  if (engine.keys == nullptr || !engine.keys->EventWaiting()) return 0;
  const auto event = engine.keys->Read(0);
  return event && IsEscape(*event) ? 2 : 0;
}

// The host's watch of a run: the keys or the run watch, asked after every
// chunk of a paced run or one that serves a line when it is the run watch.
RunWatch WatchOf(TTarget::EngineState& engine, InstructionObserver observer) {
  RunWatch watch{.observer = std::move(observer), .interrupted = [&engine] { return RunInterrupted(engine); }};
  if (engine.Served() && engine.runWatch) watch.interval = kServedChunk;
  return watch;
}

// Whether a run ended at a point: a break or stop point, or after a data
// break point's access.
bool AtPoint(RunEnd end) {
  return end == RunEnd::kBreakPoint || end == RunEnd::kStopPoint || end == RunEnd::kDataAccess;
}

// A run of the host from TTarget's PC. An Esc typed since the last poll
// would have been seen before a point was reached, had the keyboard been
// polled after every instruction.
RunResult RunEngine(TTarget& target, const RunRequest& request, InstructionObserver observer) {
  TTarget::EngineState& engine = target.Engine();
  RunResult result;
  {
    CoreSession session(target);
    const RunWatch watch = WatchOf(engine, std::move(observer));
    result = engine.history ? engine.history->Record().Run(request, watch) : engine.Run(request, watch);
  }
  if (AtPoint(result.end) && RunInterrupted(engine)) result.end = RunEnd::kEscape;
  return result;
}

void ExecuteOneInstruction(TTarget& target) {
  CoreSession session(target);
  TTarget::EngineState& engine = target.Engine();
  if (engine.history)
    engine.history->Record().ExecuteInstruction();
  else
    engine.ExecuteInstruction();
}

// The request of Run: the stop point and the break point, 0 being none.
RunRequest PointsOfRun(const TTarget& target, std::uint64_t maxSteps) {
  RunRequest request;
  if (target.StopAddr != 0) request.stops.Add(target.StopAddr);
  if (target.BreakAddr != 0) request.breakPoints.Add(target.BreakAddr);
  request.stepLimit = maxSteps;
  return request;
}

StopReason ReasonOf(RunEnd end) {
  switch (end) {
    case RunEnd::kStopPoint: return StopReason::kStopPoint;
    case RunEnd::kBreakPoint: return StopReason::kBreakPoint;
    case RunEnd::kEscape: return StopReason::kPause;
    case RunEnd::kStepLimit: return StopReason::kStepLimit;
    case RunEnd::kPowerDown: return StopReason::kPowerDown;
    case RunEnd::kDataAccess: return StopReason::kDataAccess;
  }
  return StopReason::kPause;
}

}  // namespace

RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const InstructionObserver& observer) {
  return RunTarget(target, maxSteps, DataBreakPoints{}, observer);
}

RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const DataBreakPoints& dataBreakPoints,
                    const InstructionObserver& observer) {
  RunRequest request = PointsOfRun(target, maxSteps);
  request.dataBreakPoints = dataBreakPoints;
  const RunResult result = RunEngine(target, request, observer);
  if (AtPoint(result.end)) StartText = mcs51::HexWordText(target.PC);
  EndRunKeys(target.Engine());
  return result;
}

}  // namespace sim

// A run that ended in power-down reports 2, as one the user stopped: only a
// reset brings the chip back.
std::uint8_t TTarget::Run() {
  const sim::RunEnd end = sim::RunTarget(*this, sim::kUnlimitedSteps).end;
  lastStop_ = {sim::ReasonOf(end), PC};
  return static_cast<std::uint8_t>(end == sim::RunEnd::kPowerDown ? sim::RunEnd::kEscape : end);
}

StopEvent TTarget::Run(const RunRequest& request) {
  if (request.kind == RunRequest::Kind::kOneInstruction) {
    sim::ExecuteOneInstruction(*this);
    lastStop_ = {StopReason::kStepDone, PC};
  } else {
    const sim::RunResult result = sim::RunEngine(*this, request, nullptr);
    lastStop_ = {sim::ReasonOf(result.end), PC, result.dataPoint};
    sim::EndRunKeys(*engine_);
  }
  StartText = mcs51::HexWordText(PC);
  return lastStop_;
}

std::uint8_t TTarget::Step() {
  sim::ExecuteOneInstruction(*this);
  StartText = mcs51::HexWordText(PC);
  if (engine_->clock != nullptr) engine_->clock->Pause(sim::kStepPauseMs);
  const std::uint8_t result = sim::StepKey(*engine_);
  lastStop_ = {result == 2 ? StopReason::kPause : StopReason::kStepDone, PC};
  return result;
}
