// Runs and steps of the session, planned by the core's run planner over the
// engine's run requests, on the worker's thread. The core stops at a break
// point only when its condition holds; the session then counts the hit
// against the client's hit condition and prints log points, and a continue
// goes on past those that do not stop. Moves back go through the core's
// history moves instead.
#include <utility>

#include "core/history/history_moves.h"
#include "core/run/run_planner.h"
#include "dap/session/counted_client_breakpoints.h"
#include "dap/session/debug_session.h"

namespace dap {
namespace {

using nlohmann::json;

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
    case StopReason::kStopPoint:
    case StopReason::kStepDone: return {plannedReason, ""};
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
  StartRun([](core::TRunPlanner& planner) { return planner.Continue(); }, "step", true);
  writer_.Respond(request, {{"allThreadsContinued", true}});
}

void DebugSession::Pause(const Request& request) {
  if (!target_) throw RequestError("no program is launched");
  worker_.Pause();
  writer_.Respond(request);
}

void DebugSession::Next(const Request& request) {
  TTarget& target = StoppedTarget();
  const bool byLine = !ByInstruction(request) && sources_.Lines().LineHolding(target.PC);
  StartRun([byLine](core::TRunPlanner& planner) {
    return byLine ? planner.StepCLine(true) : planner.StepOverInstruction();
  }, "step", false);
  writer_.Respond(request);
}

void DebugSession::StepIn(const Request& request) {
  TTarget& target = StoppedTarget();
  const bool byLine = !ByInstruction(request) && sources_.Lines().LineHolding(target.PC);
  StartRun([byLine](core::TRunPlanner& planner) {
    return byLine ? planner.StepCLine(false) : planner.StepInstruction();
  }, "step", false);
  writer_.Respond(request);
}

// To the caller's next C line, or in assembler to the instruction after
// the call; where the call stack cannot tell the caller, the step stops
// where it is.
void DebugSession::StepOut(const Request& request) {
  TTarget& target = StoppedTarget();
  StartRun([&target](core::TRunPlanner& planner) {
    if (auto stop = planner.StepOut()) return *stop;
    return StopEvent{StopReason::kStepDone, target.PC};
  }, "step", false);
  writer_.Respond(request);
}

// Back through the simulator's record of the run: a C line (one
// instruction outside C lines or with granularity "instruction"), or to the
// last hit of a break point that stopped the run forward there, else to the
// oldest point of the record. Where the record does not reach, the step
// stops where it is.
void DebugSession::StepBack(const Request& request) {
  TTarget& target = StoppedTarget();
  if (history_ == nullptr) throw RequestError("stepBack: the in-circuit debugger keeps no record of the run");
  const bool byLine = !ByInstruction(request) && sources_.Lines().LineHolding(target.PC);
  StartMoveBack([byLine](core::THistoryMoves& moves) { return byLine ? moves.StepBackLine() : moves.StepBack(); });
  writer_.Respond(request);
}

void DebugSession::ReverseContinue(const Request& request) {
  StoppedTarget();
  if (history_ == nullptr) throw RequestError("reverseContinue: the in-circuit debugger keeps no record of the run");
  StartMoveBack([](core::THistoryMoves& moves) { return std::optional<StopEvent>(moves.RunBack()); });
  writer_.Respond(request);
}

// A move back counts no hit and prints no log point: the break points'
// counts go back with the program to what they were at the point reached.
void DebugSession::StartMoveBack(MoveBack move) {
  ForgetStop();
  worker_.Start([this, move = std::move(move)] {
    stopBreakpoints_.clear();
    CountedClientBreakpoints counted(breakpoints_);
    core::THistoryMoves moves(*target_, *history_, sources_.Lines(), counted);
    const std::optional<StopEvent> stop = move(moves);
    TellOfCutHistory();
    stopReason_ = "step";
    stopText_.clear();
    if (stop && stop->reason == StopReason::kBreakPoint) {
      stopReason_ = "breakpoint";
      stopBreakpoints_ = counted.StoppingAt(stop->pc, *target_);
    }
  }, [this] { ReportStop(); });
}

// From the reset address to main when the records place it, else a stop
// where the chip starts.
void DebugSession::StartFirstRun() {
  if (launched_->stopOnEntry || !sources_.Lines().MainStart()) {
    ForgetStop();
    writer_.Event("stopped", {{"reason", "entry"}, {"threadId", 1}, {"allThreadsStopped", true}});
    return;
  }
  StartRun([](core::TRunPlanner& planner) { return *planner.RunToMain(); }, "entry", true);
}

void DebugSession::StartRun(Plan plan, std::string reason, bool resumable) {
  ForgetStop();
  worker_.Start([this, plan = std::move(plan), reason = std::move(reason), resumable] {
    RunOnWorker(plan, reason, resumable);
  }, [this] { ReportStop(); });
}

void DebugSession::RunOnWorker(const Plan& plan, const std::string& reason, bool resumable) {
  stopBreakpoints_.clear();
  core::TRunPlanner planner(*target_, sources_.Lines(), coreBreakpoints_);
  try {
    StopEvent stop = plan(planner);
    while (stop.reason == StopReason::kBreakPoint && PassesBreakpoints(stop.pc) && resumable)
      stop = planner.Continue();
    const StopDescription description = DescribeStop(stop, reason);
    stopReason_ = description.reason;
    stopText_ = description.text;
  } catch (const std::exception&) {
    // The ICD engine gives up on a line that stopped answering this way
    // in some of its exchanges.
    stopReason_ = "exception";
    stopText_ = "no answer from the ICD";
  }
}

void DebugSession::TellOfCutHistory() {
  if (const std::optional<std::string> text = historyCut_ ? historyCut_->After(*history_) : std::nullopt)
    writer_.Output("console", *text + "\n");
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
  if (holding_.load() && stopReason_ == "pause") {
    heldRun_ = true;
    return;
  }
  json body = {{"reason", stopReason_}, {"threadId", 1}, {"allThreadsStopped", true}};
  if (!stopText_.empty()) body["description"] = body["text"] = stopText_;
  if (!stopBreakpoints_.empty()) body["hitBreakpointIds"] = stopBreakpoints_;
  writer_.Event("stopped", std::move(body));
}

void DebugSession::WithRunHeld(const std::function<void()>& change) {
  if (!worker_.Running()) {
    change();
    return;
  }
  holding_.store(true);
  worker_.Pause();
  worker_.Wait();
  holding_.store(false);
  const bool held = std::exchange(heldRun_, false);
  change();
  if (held) StartRun([](core::TRunPlanner& planner) { return planner.Continue(); }, "step", true);
}

void DebugSession::ForgetStop() {
  handles_.Clear();
  framePcs_.clear();
}

}  // namespace dap
