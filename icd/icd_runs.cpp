// Step, Run and the run requests of the ICD engine: the target steps and
// runs in the ICD; the engine waits for it and watches the keyboard for Esc
// meanwhile.
#include <optional>
#include <vector>

#include "icd/commands.h"
#include "icd/engine_state.h"
#include "icd/icd_settings.h"
#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "platform/key_codes.h"
#include "platform/termination_request.h"

namespace {

using namespace icd;

std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }

// How often a run looks at the keyboard while the ICD works.
constexpr std::chrono::milliseconds kKeyPollInterval{20};

enum class WaitingKey { kNone, kEscape, kOther };

// Reads one waiting event, if there is one; anything but Esc is dropped.
// A request to end the program ends its run as Esc does.
WaitingKey ReadWaitingKey(platform::InputSource* keys) {
  if (platform::TerminationRequest() != 0) return WaitingKey::kEscape;
  if (keys == nullptr || !keys->EventWaiting()) return WaitingKey::kNone;
  const auto event = keys->Read(0);
  const bool escape =
      event && event->kind == platform::EventKind::Key && event->keyCode == platform::keys::kEsc;
  return escape ? WaitingKey::kEscape : WaitingKey::kOther;
}

// A run's look at the keyboard: the host's watcher when it lent one, else
// the waiting key. True ends the run as Esc does.
bool RunInterrupted(TTarget::EngineState& engine) {
  if (!engine.runWatch) return ReadWaitingKey(engine.keys) == WaitingKey::kEscape;
  return platform::TerminationRequest() != 0 || engine.runWatch();
}

// Whether the step-off ends before its next step. A watcher is asked after
// each step instead, so it never holds a step back.
bool KeyWaiting(TTarget::EngineState& engine) {
  if (engine.runWatch) return false;
  return platform::TerminationRequest() != 0 || (engine.keys != nullptr && engine.keys->EventWaiting());
}

// The PC lies on the point being stepped off or within the two bytes after
// it, that is, still inside the point's instruction.
bool StillOnPoint(std::uint16_t pc, std::uint16_t point) {
  return static_cast<std::uint16_t>(pc - point) <= 2;
}

void ReadPc(TTarget& target) {
  IcdLink& link = target.Engine().link;
  link.Command({CmdGetPc});
  target.PC = link.AwaitWord();
  StartText = mcs51::HexWordText(target.PC);
}

// After Esc: the target stops wherever it was, and the PC is not kept.
void HaltTarget(TTarget& target) {
  IcdLink& link = target.Engine().link;
  link.Command({CmdHalt});
  link.AwaitConfirmation();
  target.Flags = 0;
  target.PC = 0;
  StartText = mcs51::HexWordText(target.PC);
}

void StepTarget(TTarget& target) {
  IcdLink& link = target.Engine().link;
  link.Command({CmdStep});
  link.AwaitConfirmation();
  ReadPc(target);
  target.Flags = 0;
}

// The ICD's break comparator set to address, unless it holds it already.
void SetBreakComparator(TTarget& target, std::uint16_t address) {
  TTarget::EngineState& engine = target.Engine();
  if (engine.breakComparator == address) return;
  engine.link.Command({CmdSetBrkPoint, Low(address), High(address)});
  engine.link.AwaitConfirmation();
  engine.breakComparator = address;
}

// After CmdGo: waits for the ICD's stop byte; false when Esc (or the
// watcher) came first, the chip still running.
bool AwaitStop(TTarget& target) {
  TTarget::EngineState& engine = target.Engine();
  engine.chipRunning = true;
  std::uint8_t stopped = 0;
  while (!engine.link.GetByte(stopped)) {
    if (RunInterrupted(engine)) {
      engine.chipRunning = false;
      return false;
    }
    engine.link.WaitForInput(kKeyPollInterval);
  }
  engine.chipRunning = false;
  return true;
}

// A step inside a run: 2 when the run is to end as by Esc.
std::uint8_t StepInRun(TTarget& target) {
  if (!target.Engine().runWatch) return target.Step();
  StepTarget(target);
  return RunInterrupted(target.Engine()) ? 2 : 0;
}

// A run that starts on the stop or break point first steps off it (the ICD
// would stop again at once). A program looping on the point comes back to
// it during the step-off and the run ends there without CmdGo. An Esc read
// by one of those steps ends the run as an Esc read between them does.
std::uint8_t RunToPoints(TTarget& target) {
  TTarget::EngineState& engine = target.Engine();
  target.Flags = 0;
  if (target.PC == target.StopAddr || target.PC == target.BreakAddr) {
    const std::uint16_t point = target.PC;
    bool cameBack = false;
    while (StillOnPoint(target.PC, point) && !cameBack && !KeyWaiting(engine)) {
      if (StepInRun(target) == 2) return 2;
      cameBack = target.PC == point;
    }
    if (cameBack) return 0;
    if (RunInterrupted(engine)) return 2;
  }
  target.SetStopPoint();
  engine.link.Command({CmdGo});
  if (!AwaitStop(target)) {
    HaltTarget(target);
    return 2;
  }
  ReadPc(target);
  return target.PC == target.StopAddr ? 0 : 1;
}

StopReason ReasonOfRun(std::uint8_t result) {
  return result == 0 ? StopReason::kStopPoint : result == 1 ? StopReason::kBreakPoint : StopReason::kPause;
}

}  // namespace

std::uint8_t TTarget::Step() {
  StepTarget(*this);
  const std::uint8_t result = ReadWaitingKey(engine_->keys) == WaitingKey::kEscape ? 2 : 0;
  lastStop_ = {result == 2 ? StopReason::kPause : StopReason::kStepDone, PC};
  return result;
}

std::uint8_t TTarget::Run() {
  const std::uint8_t result = RunToPoints(*this);
  lastStop_ = {ReasonOfRun(result), PC};
  return result;
}

namespace {

// The ICD's two address comparators, its stop point and its break point, as
// a request uses them; 0 is none.
struct Comparators {
  std::uint16_t stop = 0;
  std::uint16_t brk = 0;

  bool Holds(std::uint16_t pc) const { return pc != 0 && (pc == stop || pc == brk); }
};

// The comparators that let the ICD run the request on its own: when its
// stops and break points are at most two addresses other than 0000h. A
// single break point keeps the break comparator.
std::optional<Comparators> ComparatorsFor(const RunRequest& request) {
  AddressSet all = request.stops;
  all |= request.breakPoints;
  const std::vector<std::uint16_t> addresses = all.Addresses();
  if (addresses.size() > 2 || all.Contains(0)) return std::nullopt;
  Comparators comparators;
  const std::vector<std::uint16_t> breaks = request.breakPoints.Addresses();
  if (breaks.size() == 1) comparators.brk = breaks.front();
  for (const std::uint16_t address : addresses) {
    if (address == comparators.brk) continue;
    if (comparators.stop == 0)
      comparators.stop = address;
    else
      comparators.brk = address;
  }
  return comparators;
}

void SetComparators(TTarget& target, const Comparators& comparators) {
  IcdLink& link = target.Engine().link;
  link.Command({CmdSetStop, Low(comparators.stop), High(comparators.stop)});
  link.AwaitConfirmation();
  SetBreakComparator(target, comparators.brk);
}

// Whether PC ends the request's run, and as what. Only a stop with a stack
// test reads the SFRs, whose copy then serves the windows.
std::optional<StopReason> Reached(TTarget& target, const RunRequest& request) {
  if (request.breakPoints.Contains(target.PC)) return StopReason::kBreakPoint;
  if (request.stops.Contains(target.PC) &&
      (!request.stackAtOrBelow || request.StackAllows(target.ReadSfr(mcs51::sfr::kSp))))
    return StopReason::kStopPoint;
  return std::nullopt;
}

// One step of a request's run, and what it ended, if anything.
std::optional<StopReason> StepOfRun(TTarget& target, const RunRequest& request) {
  StepTarget(target);
  if (RunInterrupted(target.Engine())) return StopReason::kPause;
  return Reached(target, request);
}

StopEvent RunInSteps(TTarget& target, const RunRequest& request) {
  for (std::uint64_t steps = 0; steps < request.stepLimit; ++steps)
    if (const auto end = StepOfRun(target, request)) return {*end, target.PC};
  return {StopReason::kStepLimit, target.PC};
}

// After Esc during CmdGo: the ICD halts where the program was.
StopEvent HaltWhereItRuns(TTarget& target) {
  IcdLink& link = target.Engine().link;
  link.Command({CmdHalt});
  link.AwaitConfirmation();
  target.Flags = 0;
  ReadPc(target);
  return {StopReason::kPause, target.PC};
}

// CmdGo until the ICD stops at an address that ends the request. On a
// comparator's address the ICD would stop again at once, so the run first
// steps off it as Run does.
StopEvent RunWithGo(TTarget& target, const RunRequest& request, const Comparators& comparators) {
  TTarget::EngineState& engine = target.Engine();
  SetComparators(target, comparators);
  for (;;) {
    if (comparators.Holds(target.PC)) {
      const std::uint16_t point = target.PC;
      do {
        if (const auto end = StepOfRun(target, request)) return {*end, target.PC};
      } while (StillOnPoint(target.PC, point) && target.PC != point);
      continue;
    }
    engine.link.Command({CmdGo});
    if (!AwaitStop(target)) return HaltWhereItRuns(target);
    ReadPc(target);
    target.Flags = 0;
    if (const auto end = Reached(target, request)) return {*end, target.PC};
  }
}

}  // namespace

StopEvent TTarget::Run(const RunRequest& request) {
  Flags = 0;
  try {
    if (request.kind == RunRequest::Kind::kOneInstruction) {
      StepTarget(*this);
      lastStop_ = {StopReason::kStepDone, PC};
      return lastStop_;
    }
    const std::optional<Comparators> comparators = ComparatorsFor(request);
    lastStop_ = comparators ? RunWithGo(*this, request, *comparators) : RunInSteps(*this, request);
    SetBreakComparator(*this, BreakAddr);
  } catch (const LineFailure&) {
    engine_->chipRunning = false;
    lastStop_ = {StopReason::kNoAnswer, PC};
  }
  return lastStop_;
}

void TTarget::SetPC(std::uint16_t address) {
  StartText = mcs51::HexWordText(address);
  SetPC();
}

std::optional<std::vector<CallFrame>> TTarget::CallStack() { return std::nullopt; }

// The ICD's two address comparators: the break point and each run's stop point.
TargetAbilities TTarget::Abilities() const { return {1, false}; }
