// Runs and steps of the session: each one a run request to the engine on
// the worker's thread, with the break points of the session in it.
#include "dap/session/debug_session.h"

#include "core/disassembly/disassembler.h"
#include "mcs51/sfr_addresses.h"

namespace dap {
namespace {

using nlohmann::json;

constexpr std::uint8_t kLcall = 0x12;
constexpr std::uint8_t kAcallMask = 0x1F;
constexpr std::uint8_t kAcall = 0x11;

bool IsCall(std::uint8_t opcode) { return opcode == kLcall || (opcode & kAcallMask) == kAcall; }

bool ByInstruction(const Request& request) {
  return request.arguments.value("granularity", "") == "instruction";
}

struct StopDescription {
  std::string reason;
  std::string text;
};

StopDescription DescribeStop(const StopEvent& stop, const std::string& plannedReason) {
  switch (stop.reason) {
    case StopReason::kBreakPoint: return {"breakpoint", ""};
    case StopReason::kStopPoint: return {plannedReason, ""};
    case StopReason::kStepDone: return {"step", ""};
    case StopReason::kPause: return {"pause", ""};
    case StopReason::kStepLimit: return {"pause", "step limit reached"};
    case StopReason::kPowerDown: return {"pause", "the chip powered down (PCON.PD)"};
    case StopReason::kNoAnswer: return {"exception", "no answer from the ICD"};
    case StopReason::kDataAccess: return {"data breakpoint", ""};
  }
  return {"pause", ""};
}

}  // namespace

void DebugSession::Continue(const Request& request) {
  StoppedTarget();
  StartRun(RunRequest::FreeRun(breakpoints_.Addresses()), "pause");
  writer_.Respond(request, {{"allThreadsContinued", true}});
}

void DebugSession::Pause(const Request& request) {
  if (!target_) throw RequestError("no program is launched");
  worker_.Pause();
  writer_.Respond(request);
}

void DebugSession::Next(const Request& request) {
  StoppedTarget();
  if (ByInstruction(request) || !StepCLine(true)) StepOverInstruction();
  writer_.Respond(request);
}

void DebugSession::StepIn(const Request& request) {
  StoppedTarget();
  if (ByInstruction(request) || !StepCLine(false)) StartRun(RunRequest::OneInstruction(), "step");
  writer_.Respond(request);
}

void DebugSession::StepOverInstruction() {
  TTarget& target = *target_;
  const std::uint16_t pc = target.PC;
  const std::uint8_t opcode = target.ReadCode(pc);
  if (!IsCall(opcode)) {
    StartRun(RunRequest::OneInstruction(), "step");
    return;
  }
  RunRequest run = RunRequest::ToAddress(static_cast<std::uint16_t>(pc + core::InstructionLength(opcode)),
                                         breakpoints_.Addresses());
  run.stackAtOrBelow = target.ReadSfr(mcs51::sfr::kSp);
  StartRun(run, "step");
}

bool DebugSession::StepCLine(bool over) {
  const core::TLineIndex& lines = sources_.Lines();
  const core::TSourceLine* here = lines.LineHolding(target_->PC);
  if (!here) return false;
  RunRequest run = RunRequest::ToAddresses(LineStartSet(), breakpoints_.Addresses());
  const std::uint8_t sp = target_->ReadSfr(mcs51::sfr::kSp);
  if (over) run.stackAtOrBelow = sp;
  const core::TSourceLine line = *here;
  const core::TCFunction* function = lines.FunctionAt(target_->PC);
  // Back at a start of the same line in the same call: a loop within the
  // line (a busy wait, a for line's parts), which the step runs through.
  StartRun(run, "step", [this, &lines, line, function, sp](const StopEvent& stop) {
    const core::TSourceLine* reached = lines.LineStartingAt(stop.pc);
    return stop.reason == StopReason::kStopPoint && reached && *reached == line &&
           lines.FunctionAt(stop.pc) == function && target_->ReadSfr(mcs51::sfr::kSp) == sp;
  });
  return true;
}

// To the instruction after the call of the function the PC is in; from a
// C line, on to the caller's next C line.
void DebugSession::StepOut(const Request& request) {
  TTarget& target = StoppedTarget();
  const std::uint8_t sp = target.ReadSfr(mcs51::sfr::kSp);
  std::uint16_t returnAddress = static_cast<std::uint16_t>(
      target.ReadInRam(sp) << 8 | target.ReadInRam(static_cast<std::uint8_t>(sp - 1)));
  std::uint8_t frameSp = sp;
  if (const auto frames = target.CallStack(); frames && !frames->empty()) {
    returnAddress = frames->back().returnAddress;
    frameSp = frames->back().sp;
  }
  const auto callerSp = static_cast<std::uint8_t>(frameSp - 2);
  RunRequest run = RunRequest::ToAddress(returnAddress, breakpoints_.Addresses());
  if (!ByInstruction(request) && sources_.Lines().LineHolding(target.PC) &&
      sources_.Lines().LineHolding(returnAddress))
    run = RunRequest::ToAddresses(LineStartSet(), breakpoints_.Addresses());
  run.stackAtOrBelow = callerSp;
  StartRun(run, "step");
  writer_.Respond(request);
}

AddressSet DebugSession::LineStartSet() const { return sources_.Lines().LineStarts(); }

// From the reset address to main when the records place it, else a stop
// where the chip starts.
void DebugSession::StartFirstRun() {
  const auto main = sources_.Lines().MainStart();
  if (launched_->stopOnEntry || !main) {
    ForgetStop();
    writer_.Event("stopped", {{"reason", "entry"}, {"threadId", 1}, {"allThreadsStopped", true}});
    return;
  }
  StartRun(RunRequest::ToAddress(*main, breakpoints_.Addresses()), "entry");
}

void DebugSession::StartRun(const RunRequest& request, std::string reason, GoOn goOn) {
  ForgetStop();
  worker_.Start([this, request, reason = std::move(reason), goOn = std::move(goOn)] {
    RunOnWorker(request, reason, goOn);
  }, [this] { ReportStop(); });
}

void DebugSession::RunOnWorker(const RunRequest& request, const std::string& reason, const GoOn& goOn) {
  stopBreakpoints_.clear();
  for (;;) {
    const StopEvent stop = target_->Run(request);
    if (stop.reason == StopReason::kBreakPoint && PassesBreakpoints(stop.pc)) continue;
    if (goOn && goOn(stop)) continue;
    const StopDescription description = DescribeStop(stop, reason);
    stopReason_ = description.reason;
    stopText_ = description.text;
    return;
  }
}

bool DebugSession::PassesBreakpoints(std::uint16_t address) {
  bool stops = false;
  for (SessionBreakpoint* point : breakpoints_.At(address)) {
    if (point->condition && !point->condition->Holds(*target_)) continue;
    ++point->hits;
    if (!point->hitCondition.empty() && !HitConditionHolds(point->hitCondition, point->hits).value_or(true))
      continue;
    if (!point->logMessage.empty()) {
      writer_.Output("console", point->logMessage + "\n");
      continue;
    }
    stopBreakpoints_.push_back(point->id);
    stops = true;
  }
  return !stops;
}

void DebugSession::ReportStop() {
  json body = {{"reason", stopReason_}, {"threadId", 1}, {"allThreadsStopped", true}};
  if (!stopText_.empty()) body["description"] = body["text"] = stopText_;
  if (!stopBreakpoints_.empty()) body["hitBreakpointIds"] = stopBreakpoints_;
  writer_.Event("stopped", std::move(body));
}

void DebugSession::ForgetStop() {
  handles_.Clear();
  framePcs_.clear();
}

}  // namespace dap
