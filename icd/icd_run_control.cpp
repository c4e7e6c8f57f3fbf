// Step and Run of the ICD engine: the target steps and runs in the ICD; the
// engine waits for it and watches the keyboard for Esc meanwhile.
#include "icd/commands.h"
#include "icd/engine_state.h"
#include "mcs51/hex_text.h"
#include "platform/key_codes.h"
#include "platform/termination_request.h"

namespace {

using namespace icd;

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

// A step inside a run: 2 when the run is to end as by Esc.
std::uint8_t StepInRun(TTarget& target) {
  if (!target.Engine().runWatch) return target.Step();
  StepTarget(target);
  return RunInterrupted(target.Engine()) ? 2 : 0;
}

}  // namespace

std::uint8_t TTarget::Step() {
  StepTarget(*this);
  return ReadWaitingKey(engine_->keys) == WaitingKey::kEscape ? 2 : 0;
}

// A run that starts on the stop or break point first steps off it (the ICD
// would stop again at once). A program looping on the point comes back to
// it during the step-off and the run ends there without CmdGo. An Esc read
// by one of those steps ends the run as an Esc read between them does.
std::uint8_t TTarget::Run() {
  Flags = 0;
  if (PC == StopAddr || PC == BreakAddr) {
    const std::uint16_t point = PC;
    bool cameBack = false;
    while (StillOnPoint(PC, point) && !cameBack && !KeyWaiting(*engine_)) {
      if (StepInRun(*this) == 2) return 2;
      cameBack = PC == point;
    }
    if (cameBack) return 0;
    if (RunInterrupted(*engine_)) return 2;
  }
  SetStopPoint();
  IcdLink& link = engine_->link;
  link.Command({CmdGo});
  engine_->chipRunning = true;
  std::uint8_t stopped = 0;
  while (!link.GetByte(stopped)) {
    if (RunInterrupted(*engine_)) {
      engine_->chipRunning = false;
      HaltTarget(*this);
      return 2;
    }
    link.WaitForInput(kKeyPollInterval);
  }
  engine_->chipRunning = false;
  ReadPc(*this);
  return PC == StopAddr ? 0 : 1;
}

// The ICD has one stop point, so the engine steps until the test answers
// true; no pause is made between the steps.
std::uint8_t TTarget::RunUntil(const std::function<bool(std::uint16_t pc)>& stopsAfter) {
  for (;;) {
    if (StepInRun(*this) == 2) return 2;
    if (BreakAddr != 0 && PC == BreakAddr) return 1;
    if (stopsAfter(PC)) return 0;
  }
}
