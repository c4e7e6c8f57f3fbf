// Step and Run of the simulator engine.
#include "sim/run_control.h"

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
// Instructions between two services of the host serial line and checks of
// the pace in a realtime run: a few milliseconds of a real chip.
constexpr std::uint64_t kRealtimeChunk = 4096;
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

// Copies the engine's PC and cycle count into the interface and back, so
// the core runs on plain members while the front end sees TTarget's fields.
template <class Core>
class CoreSession {
 public:
  CoreSession(TTarget& target, Core& core) : target_(target), core_(core) {
    core_.pc = target.PC;
    core_.cycles = static_cast<std::uint32_t>(CycleCount);
  }
  ~CoreSession() {
    target_.PC = core_.pc;
    CycleCount = static_cast<std::int32_t>(core_.cycles);
  }
  CoreSession(const CoreSession&) = delete;
  CoreSession& operator=(const CoreSession&) = delete;

  Core& core() { return core_; }

 private:
  TTarget& target_;
  Core& core_;
};

// After Step's instruction: 2 when Esc was pressed (or the program is asked
// to end), else 0; another key is read and dropped.
std::uint8_t StepKey(TTarget::EngineState& engine) {
  if (platform::TerminationRequest() != 0) return 2;
  if (engine.keys == nullptr || !engine.keys->EventWaiting()) return 0;
  const auto event = engine.keys->Read(0);
  return event && IsEscape(*event) ? 2 : 0;
}

// Bytes from the host into the receive line, the transmitted ones out.
// The host's bytes are taken only as fast as the line carries them: an
// endless source waits on the host side.
void ServeSerialLine(TTarget::EngineState& engine) {
  if (!engine.chip || engine.serialLine == nullptr) return;
  Chip8052& chip = engine.chip->peripherals;
  constexpr std::size_t kBytesAhead = 16;
  if (chip.ReceiveWaiting() < kBytesAhead) chip.QueueReceive(engine.serialLine->ReadWaiting());
  const std::vector<std::uint8_t> output = chip.TakeTransmitted();
  engine.serialLine->Write(output);
}

void ExecuteOneInstruction(TTarget& target) {
  TTarget::EngineState& engine = target.Engine();
  if (engine.chip) {
    CoreSession session(target, *engine.chip);
    session.core().ExecuteInstruction();
    ServeSerialLine(engine);
  } else {
    CoreSession session(target, engine.core);
    session.core().ExecuteInstruction();
  }
}

// Keeps a realtime run from getting ahead of the crystal.
class Pacer {
 public:
  explicit Pacer(TTarget::EngineState& engine)
      : engine_(engine),
        on_(engine.chip && engine.realtime && engine.clock != nullptr),
        startCycle_(on_ ? engine.chip->peripherals.Now() : 0),
        startMs_(on_ ? engine.clock->Milliseconds() : 0) {}

  void Keep() {
    if (!on_) return;
    const Chip8052& chip = engine_.chip->peripherals;
    const std::uint64_t chipMs =
        (chip.Now() - startCycle_) * 12 * 1000 / std::max<std::uint32_t>(chip.XtalHz(), 1);
    const std::uint64_t hostMs = engine_.clock->Milliseconds() - startMs_;
    if (chipMs > hostMs) engine_.clock->Pause(static_cast<int>(chipMs - hostMs));
  }

 private:
  TTarget::EngineState& engine_;
  bool on_;
  std::uint64_t startCycle_;
  std::uint64_t startMs_;
};

// The points a run ends at, tested as one bit of `attention` after every
// instruction; only at such an address does the run look at which it is.
struct RunPoints {
  explicit RunPoints(const RunRequest& request) : request(request), attention(request.stops) {
    attention |= request.breakPoints;
  }
  // Whether the core, standing at an address of `attention`, ends the run
  // there, and as what.
  template <class Core>
  std::optional<RunEnd> Reached(Core& core) const {
    if (request.breakPoints.Contains(core.pc)) return RunEnd::kBreakPoint;
    if (request.stops.Contains(core.pc) && request.StackAllows(core.memory.Sfr(mcs51::sfr::kSp)))
      return RunEnd::kStopPoint;
    return std::nullopt;
  }

  const RunRequest& request;
  AddressSet attention;
};

template <class Core>
RunEnd RunLoop(TTarget& target, Core& engineCore, const RunPoints& points,
               const InstructionObserver& observer, std::uint64_t& steps) {
  CoreSession<Core> session(target, engineCore);
  auto& core = session.core();
  TTarget::EngineState& engine = target.Engine();
  Pacer pacer(engine);
  const AddressSet& attention = points.attention;
  const auto atPoint = [&attention](std::uint16_t pc) { return attention.Contains(pc); };
  constexpr bool kChip = Core::PeripheralModel::kPresent;
  const bool served = kChip && (engine.serialLine != nullptr || engine.realtime);
  const std::uint64_t chunk = observer ? 1 : served ? kRealtimeChunk : kKeyPollInterval;
  // A paced run takes milliseconds per chunk: a watcher is asked after each.
  const std::uint64_t pollInterval = served && engine.runWatch ? kRealtimeChunk : kKeyPollInterval;
  const std::uint64_t maxSteps = points.request.stepLimit;
  std::uint64_t sincePoll = 0;
  while (steps < maxSteps) {
    const std::uint16_t instructionAddress = core.pc;
    const std::uint64_t executed = core.RunUntil(atPoint, std::min(chunk, maxSteps - steps));
    steps += executed;
    sincePoll += executed;
    if (observer) observer(instructionAddress);
    if (attention.Contains(core.pc))
      if (const std::optional<RunEnd> end = points.Reached(core)) return *end;
    if constexpr (kChip) {
      if (core.peripherals.PoweredDown()) return RunEnd::kPowerDown;
      ServeSerialLine(engine);
      if (engine.serialLine != nullptr && engine.serialLine->Ended()) return RunEnd::kEscape;
      pacer.Keep();
    }
    if (sincePoll >= pollInterval) {
      sincePoll = 0;
      if (RunInterrupted(engine)) return RunEnd::kEscape;
    }
  }
  return RunEnd::kStepLimit;
}

// The run on whichever core the target was given, then the serial line
// served once more for what the last instructions sent. An Esc typed since
// the last poll would have been seen before a point was reached, had the
// keyboard been polled after every instruction.
RunResult RunEngine(TTarget& target, const RunRequest& request,
                    const InstructionObserver& observer) {
  TTarget::EngineState& engine = target.Engine();
  const RunPoints points(request);
  RunResult result;
  result.end = engine.chip ? RunLoop(target, *engine.chip, points, observer, result.steps)
                           : RunLoop(target, engine.core, points, observer, result.steps);
  ServeSerialLine(engine);
  const bool atPoint = result.end == RunEnd::kBreakPoint || result.end == RunEnd::kStopPoint;
  if (atPoint && RunInterrupted(engine)) result.end = RunEnd::kEscape;
  return result;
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
  }
  return StopReason::kPause;
}

}  // namespace

RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const InstructionObserver& observer) {
  const RunResult result = RunEngine(target, PointsOfRun(target, maxSteps), observer);
  if (result.end == RunEnd::kBreakPoint || result.end == RunEnd::kStopPoint)
    StartText = mcs51::HexWordText(target.PC);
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
    lastStop_ = {sim::ReasonOf(sim::RunEngine(*this, request, nullptr).end), PC};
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
