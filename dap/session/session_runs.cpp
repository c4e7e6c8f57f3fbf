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
  TTarget& target = StoppedTarget();
  const std::uint16_t pc = target.PC;
  const std::uint8_t opcode = target.ReadCode(pc);
  RunRequest run = RunRequest::OneInstruction();
  if (IsCall(opcode)) {
    run = RunRequest::ToAddress(static_cast<std::uint16_t>(pc + core::InstructionLength(opcode)),
                                breakpoints_.Addresses());
    run.stackAtOrBelow = target.ReadSfr(mcs51::sfr::kSp);
  }
  (void)ByInstruction(request);
  StartRun(run, "step");
  writer_.Respond(request);
}

void DebugSession::StepIn(const Request& request) {
  StoppedTarget();
  StartRun(RunRequest::OneInstruction(), "step");
  writer_.Respond(request);
}

void DebugSession::StepOut(const Request& request) {
  TTarget& target = StoppedTarget();
  const std::uint8_t sp = target.ReadSfr(mcs51::sfr::kSp);
  std::uint16_t returnAddress = static_cast<std::uint16_t>(target.ReadInRam(sp) << 8 | target.ReadInRam(static_cast<std::uint8_t>(sp - 1)));
  std::uint8_t frameSp = sp;
  if (const auto frames = target.CallStack(); frames && !frames->empty()) {
    returnAddress = frames->back().returnAddress;
    frameSp = frames->back().sp;
  }
  RunRequest run = RunRequest::ToAddress(returnAddress, breakpoints_.Addresses());
  run.stackAtOrBelow = static_cast<std::uint8_t>(frameSp - 2);
  StartRun(run, "step");
  writer_.Respond(request);
}

void DebugSession::StartFirstRun() {
  writer_.Event("stopped", {{"reason", "entry"}, {"threadId", 1}, {"allThreadsStopped", true}});
}

void DebugSession::StartRun(const RunRequest& request, std::string reason) {
  ForgetStop();
  worker_.Start([this, request, reason = std::move(reason)] { RunOnWorker(request, reason); },
                [this] { ReportStop(); });
}

void DebugSession::RunOnWorker(RunRequest request, std::string reason) {
  stopBreakpoints_.clear();
  for (;;) {
    const StopEvent stop = target_->Run(request);
    if (stop.reason == StopReason::kBreakPoint && PassesBreakpoints(stop.pc)) continue;
    const StopDescription description = DescribeStop(stop, reason);
    stopReason_ = description.reason;
    stopText_ = description.text;
    return;
  }
}

bool DebugSession::PassesBreakpoints(std::uint16_t address) {
  bool stops = false;
  for (SessionBreakpoint* point : breakpoints_.At(address)) {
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

void DebugSession::ForgetStop() { handles_.KeepFirst(0); }

}  // namespace dap
