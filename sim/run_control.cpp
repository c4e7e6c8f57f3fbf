// Step and Run of the simulator engine.
#include "sim/run_control.h"

#include <algorithm>

#include "mcs51/hex_text.h"
#include "platform/key_codes.h"
#include "platform/termination_request.h"
#include "sim/engine_state.h"

namespace sim {

namespace {

constexpr int kStepPauseMs = 200;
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

// Copies the engine's PC and cycle count into the interface and back, so
// the core runs on plain members while the front end sees TTarget's fields.
class CoreSession {
 public:
  explicit CoreSession(TTarget& target) : target_(target), core_(target.Engine().core) {
    core_.pc = target.PC;
    core_.cycles = static_cast<std::uint32_t>(CycleCount);
  }
  ~CoreSession() {
    target_.PC = core_.pc;
    CycleCount = static_cast<std::int32_t>(core_.cycles);
  }
  CoreSession(const CoreSession&) = delete;
  CoreSession& operator=(const CoreSession&) = delete;

  Mcs51Core<SimulatorMemory>& core() { return core_; }

 private:
  TTarget& target_;
  Mcs51Core<SimulatorMemory>& core_;
};

// stopsAfter ends the run as the stop point does; it must answer the same
// when asked twice about one PC.
template <typename StopTest>
RunEnd RunLoop(TTarget& target, std::uint64_t maxSteps, const InstructionObserver& observer,
               std::uint64_t& steps, int stopAt, StopTest&& stopsAfter) {
  CoreSession session(target);
  auto& core = session.core();
  platform::InputSource* keys = target.Engine().keys;
  const int breakAt = PointAddress(target.BreakAddr);
  const auto atPoint = [breakAt, stopAt, &stopsAfter](std::uint16_t pc) {
    return pc == breakAt || pc == stopAt || stopsAfter(pc);
  };
  const std::uint64_t chunk = observer ? 1 : kKeyPollInterval;
  std::uint64_t sincePoll = 0;
  while (steps < maxSteps) {
    const std::uint16_t instructionAddress = core.pc;
    const std::uint64_t executed = core.RunUntil(atPoint, std::min(chunk, maxSteps - steps));
    steps += executed;
    sincePoll += executed;
    if (observer) observer(instructionAddress);
    if (core.pc == breakAt) return RunEnd::kBreakPoint;
    if (core.pc == stopAt || stopsAfter(core.pc)) return RunEnd::kStopPoint;
    if (sincePoll >= kKeyPollInterval) {
      sincePoll = 0;
      if (EscapeWaiting(keys)) return RunEnd::kEscape;
    }
  }
  return RunEnd::kStepLimit;
}

}  // namespace

RunResult RunTarget(TTarget& target, std::uint64_t maxSteps, const InstructionObserver& observer) {
  RunResult result;
  result.end = RunLoop(target, maxSteps, observer, result.steps, PointAddress(target.StopAddr),
                       [](std::uint16_t) { return false; });
  const bool atPoint = result.end == RunEnd::kBreakPoint || result.end == RunEnd::kStopPoint;
  // An Esc typed since the last poll would have been seen before the point
  // was reached, had the keyboard been polled after every instruction.
  if (atPoint && EscapeWaiting(target.Engine().keys))
    result.end = RunEnd::kEscape;
  else if (atPoint)
    StartText = mcs51::HexWordText(target.PC);
  DropWaitingEvents(target.Engine().keys);
  return result;
}

}  // namespace sim

std::uint8_t TTarget::Run() {
  return static_cast<std::uint8_t>(sim::RunTarget(*this, sim::kUnlimitedSteps).end);
}

std::uint8_t TTarget::RunUntil(const std::function<bool(std::uint16_t pc)>& stopsAfter) {
  std::uint64_t steps = 0;
  const sim::RunEnd end = sim::RunLoop(*this, sim::kUnlimitedSteps, nullptr, steps, sim::kNoPoint, stopsAfter);
  StartText = mcs51::HexWordText(PC);
  sim::DropWaitingEvents(engine_->keys);
  return static_cast<std::uint8_t>(end);
}

std::uint8_t TTarget::Step() {
  {
    sim::CoreSession session(*this);
    session.core().ExecuteInstruction();
  }
  StartText = mcs51::HexWordText(PC);
  if (engine_->clock != nullptr) engine_->clock->Pause(sim::kStepPauseMs);
  if (platform::TerminationRequest() != 0) return 2;
  if (engine_->keys == nullptr || !engine_->keys->EventWaiting()) return 0;
  const auto event = engine_->keys->Read(0);
  return event && sim::IsEscape(*event) ? 2 : 0;
}
