// Step and Run of the simulator engine.
#include "sim/run_control.h"

#include <algorithm>

#include "mcs51/hex_text.h"
#include "platform/key_codes.h"
#include "platform/serial/host_line.h"
#include "platform/termination_request.h"
#include "sim/engine_state.h"
#include "sim/instruction_accesses.h"

namespace sim {

namespace {

constexpr int kStepPauseMs = 200;
// Instructions between two services of the host serial line and checks of
// the pace in a realtime run: a few milliseconds of a real chip.
constexpr std::uint64_t kRealtimeChunk = 4096;
// An address no 16-bit PC can equal: a point of 0 means no point.
constexpr int kNoPoint = -1;

int PointAddress(std::uint16_t address) { return address == 0 ? kNoPoint : address; }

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

// Bytes from the host into the receive line, the transmitted ones out.
void ServeSerialLine(TTarget::EngineState& engine) {
  if (!engine.chip || engine.serialLine == nullptr) return;
  Chip8052& chip = engine.chip->peripherals;
  const std::vector<std::uint8_t> input = engine.serialLine->ReadWaiting();
  chip.QueueReceive(input);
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

// stopsAfter ends the run as the stop point does; it must answer the same
// when asked twice about one PC.
template <class Core, typename StopTest>
RunEnd RunLoop(TTarget& target, Core& engineCore, std::uint64_t maxSteps,
               const InstructionObserver& observer, std::uint64_t& steps, int stopAt,
               StopTest&& stopsAfter) {
  CoreSession<Core> session(target, engineCore);
  auto& core = session.core();
  TTarget::EngineState& engine = target.Engine();
  Pacer pacer(engine);
  const int breakAt = PointAddress(target.BreakAddr);
  const auto atPoint = [breakAt, stopAt, &stopsAfter](std::uint16_t pc) {
    return pc == breakAt || pc == stopAt || stopsAfter(pc);
  };
  constexpr bool kChip = Core::PeripheralModel::kPresent;
  const bool served = kChip && (engine.serialLine != nullptr || engine.realtime);
  const std::uint64_t chunk = observer ? 1 : served ? kRealtimeChunk : kKeyPollInterval;
  // A paced run takes milliseconds per chunk: a watcher is asked after each.
  const std::uint64_t pollInterval = served && engine.runWatch ? kRealtimeChunk : kKeyPollInterval;
  std::uint64_t sincePoll = 0;
  while (steps < maxSteps) {
    const std::uint16_t instructionAddress = core.pc;
    const std::uint64_t executed = core.RunUntil(atPoint, std::min(chunk, maxSteps - steps));
    steps += executed;
    sincePoll += executed;
    if (observer) observer(instructionAddress);
    if (core.pc == breakAt) return RunEnd::kBreakPoint;
    if (core.pc == stopAt || stopsAfter(core.pc)) return RunEnd::kStopPoint;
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
// served once more for what the last instructions sent.
template <typename StopTest>
RunEnd RunEngine(TTarget& target, std::uint64_t maxSteps, const InstructionObserver& observer,
                 std::uint64_t& steps, int stopAt, StopTest&& stopsAfter) {
  TTarget::EngineState& engine = target.Engine();
  const RunEnd end =
      engine.chip ? RunLoop(target, *engine.chip, maxSteps, observer, steps, stopAt, stopsAfter)
                  : RunLoop(target, engine.core, maxSteps, observer, steps, stopAt, stopsAfter);
  ServeSerialLine(engine);
  return end;
}

// The end of a run: keys, and the start address shown when a point ended it.
void FinishRun(TTarget& target, RunResult& result) {
  const bool atPoint = result.end == RunEnd::kBreakPoint || result.end == RunEnd::kStopPoint ||
                       result.end == RunEnd::kDataAccess;
  // An Esc typed since the last poll would have been seen before the point
  // was reached, had the keyboard been polled after every instruction.
  if (atPoint && RunInterrupted(target.Engine()))
    result.end = RunEnd::kEscape;
  else if (atPoint)
    StartText = mcs51::HexWordText(target.PC);
  EndRunKeys(target.Engine());
}

}  // namespace

RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const InstructionObserver& observer) {
  RunResult result;
  result.end = RunEngine(target, maxSteps, observer, result.steps, PointAddress(target.StopAddr),
                         [](std::uint16_t) { return false; });
  FinishRun(target, result);
  return result;
}

// The run stops before an instruction that touches a watched byte, as at a
// stop point, and then runs that one instruction.
RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const DataBreakPoints& dataBreakPoints,
                    const InstructionObserver& observer) {
  TTarget::EngineState& engine = target.Engine();
  std::optional<DataAccess> watched;
  const auto touchesWatched = [&engine, &dataBreakPoints, &watched](std::uint16_t pc) {
    for (const DataAccess& access : AccessesOfInstruction(engine.Memory(), pc)) {
      if (dataBreakPoints.Watches(access)) {
        watched = access;
        return true;
      }
    }
    return false;
  };
  const int stopAt = PointAddress(target.StopAddr);
  RunResult result;
  const bool firstTouches = maxSteps > 0 && touchesWatched(target.PC);
  if (!firstTouches) result.end = RunEngine(target, maxSteps, observer, result.steps, stopAt, touchesWatched);
  if (firstTouches || (result.end == RunEnd::kStopPoint && watched && target.PC != stopAt)) {
    const std::uint16_t instructionAddress = target.PC;
    ExecuteOneInstruction(target);
    ++result.steps;
    if (observer) observer(instructionAddress);
    result.end = RunEnd::kDataAccess;
    result.dataPoint = dataBreakPoints.PointFor(*watched);
  }
  FinishRun(target, result);
  return result;
}

}  // namespace sim

// A run that ended in power-down reports 2, as one the user stopped: only a
// reset brings the chip back.
std::uint8_t TTarget::Run() {
  const sim::RunEnd end = sim::RunTarget(*this, sim::kUnlimitedSteps).end;
  return static_cast<std::uint8_t>(end == sim::RunEnd::kPowerDown ? sim::RunEnd::kEscape : end);
}

std::uint8_t TTarget::RunUntil(const std::function<bool(std::uint16_t pc)>& stopsAfter) {
  std::uint64_t steps = 0;
  const sim::RunEnd end =
      sim::RunEngine(*this, sim::kUnlimitedSteps, nullptr, steps, sim::kNoPoint, stopsAfter);
  StartText = mcs51::HexWordText(PC);
  sim::EndRunKeys(*engine_);
  return static_cast<std::uint8_t>(end == sim::RunEnd::kPowerDown ? sim::RunEnd::kEscape : end);
}

std::uint8_t TTarget::Step() {
  if (engine_->chip) {
    sim::CoreSession session(*this, *engine_->chip);
    session.core().ExecuteInstruction();
    sim::ServeSerialLine(*engine_);
  } else {
    sim::CoreSession session(*this, engine_->core);
    session.core().ExecuteInstruction();
  }
  StartText = mcs51::HexWordText(PC);
  if (engine_->clock != nullptr) engine_->clock->Pause(sim::kStepPauseMs);
  if (platform::TerminationRequest() != 0) return 2;
  if (engine_->keys == nullptr || !engine_->keys->EventWaiting()) return 0;
  const auto event = engine_->keys->Read(0);
  return event && sim::IsEscape(*event) ? 2 : 0;
}
