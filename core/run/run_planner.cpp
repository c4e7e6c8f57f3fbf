#include "core/run/run_planner.h"

#include "core/program/call_instructions.h"
#include "core/stack/call_stack.h"
#include "mcs51/instruction_lengths.h"
#include "mcs51/sfr_addresses.h"
#include "target/target.h"

namespace core {

namespace {

AddressSet AddressesOf(const TBreakPointSet& breakPoints) {
  AddressSet addresses;
  for (const TBreakPoint& point : breakPoints.All()) addresses.Add(point.Address);
  return addresses;
}

std::uint8_t Sp(TTarget& target) { return target.ReadSfr(mcs51::sfr::kSp); }

// Longest stretch of code run to with one request instead of step by step.
constexpr std::uint16_t kMaxStretch = 256;

// Where the instructions from address on first reach one that may jump,
// call or return, or the start of a C line: up to there the program runs
// straight on. None when the instruction at address is one of them.
std::optional<std::uint16_t> StraightRunEnd(TTarget& target, const TLineIndex& lines, std::uint16_t address) {
  std::uint16_t at = address;
  while (!mcs51::TransfersControl(target.ReadCode(at)) && static_cast<std::uint16_t>(at - address) < kMaxStretch) {
    at = static_cast<std::uint16_t>(at + mcs51::kInstructionLengths[target.ReadCode(at)]);
    if (lines.LineStarts().Contains(at)) break;
  }
  if (at == address) return std::nullopt;
  return at;
}

RunRequest AtOrAboveDepth(RunRequest request, std::uint8_t sp) {
  request.stackAtOrBelow = sp;
  return request;
}

}  // namespace

TRunPlanner::TRunPlanner(TTarget& target, const TLineIndex& lines, TBreakPointSet& breakPoints)
    : target_(target), lines_(lines), breakPoints_(breakPoints) {}

StopEvent TRunPlanner::StepInstruction() { return Finish(target_.Run(RunRequest::OneInstruction())); }

StopEvent TRunPlanner::StepOverInstruction() {
  if (const std::optional<TCallInstruction> call = CallAt(target_, target_.PC)) return Finish(RunOver(*call));
  return StepInstruction();
}

StopEvent TRunPlanner::StepCLine(bool over) {
  if (target_.PC == 0 && lines_.MainStart()) return Finish(Run(RunRequest::ToAddress(*lines_.MainStart())));
  const TCLineStart start = StartHere();
  return Finish(target_.Abilities().followsEveryInstruction ? CLineByOneRequest(start, over)
                                                            : CLineByInstructions(start, over));
}

// Out to the return address at the caller's depth; in C on to the caller's
// next line, unless the return address begins one.
std::optional<StopEvent> TRunPlanner::StepOut() {
  const TCallStack stack = CallStackNow(target_);
  if (stack.Frames.empty()) return std::nullopt;
  const CallFrame& inner = stack.Frames.back();
  const auto callersSp = static_cast<std::uint8_t>(inner.sp - 2);
  const StopEvent out = Run(AtOrAboveDepth(RunRequest::ToAddress(inner.returnAddress), callersSp));
  if (out.reason != StopReason::kStopPoint || lines_.LineStarts().Contains(out.pc) || !lines_.LineHolding(out.pc))
    return Finish(out);
  const TCLineStart start = StartHere();
  return Finish(target_.Abilities().followsEveryInstruction ? CLineByOneRequest(start, true)
                                                            : CLineByInstructions(start, true));
}

StopEvent TRunPlanner::RunTo(std::uint16_t address) { return Finish(Run(RunRequest::ToAddress(address))); }

std::optional<StopEvent> TRunPlanner::RunToMain() {
  if (!lines_.MainStart()) return std::nullopt;
  return RunTo(*lines_.MainStart());
}

StopEvent TRunPlanner::Continue() { return Finish(Run(RunRequest::FreeRun())); }

StopEvent TRunPlanner::Finish(const StopEvent& stop) {
  if (OnStop) OnStop(stop);
  return stop;
}

// The request with the break points, run again from where a break point
// stopped it while the break point's condition or hit count says go on. A
// stop of the request at the same address still counts.
StopEvent TRunPlanner::Run(RunRequest request) {
  request.breakPoints |= AddressesOf(breakPoints_);
  for (;;) {
    const StopEvent stop = target_.Run(request);
    if (stop.reason != StopReason::kBreakPoint || breakPoints_.Reached(stop.pc, target_)) return stop;
    if (request.stops.Contains(stop.pc) && request.StackAllows(Sp(target_))) return {StopReason::kStopPoint, stop.pc};
  }
}

// Every line start in one request; a stop on the line's own start at its
// own depth runs on.
StopEvent TRunPlanner::CLineByOneRequest(const TCLineStart& start, bool over) {
  RunRequest request = RunRequest::ToAddresses(lines_.LineStarts());
  if (over) request = AtOrAboveDepth(request, start.Sp);
  for (;;) {
    const StopEvent stop = Run(request);
    if (stop.reason != StopReason::kStopPoint || EndsCLine(lines_, start, stop.pc, Sp(target_), over)) return stop;
  }
}

StopEvent TRunPlanner::CLineByInstructions(const TCLineStart& start, bool over) {
  for (;;) {
    const StopEvent stop = InstructionOrCall(over);
    if (stop.reason != StopReason::kStepDone && stop.reason != StopReason::kStopPoint) return stop;
    if (lines_.LineStarts().Contains(stop.pc) && EndsCLine(lines_, start, stop.pc, Sp(target_), over))
      return {StopReason::kStopPoint, stop.pc};
  }
}

// A call is run over at full speed when stepping over, or when the routine
// it calls has no C lines, and code that runs straight on is run to its
// end; anything else is one instruction, which stops as a break point
// where it reaches one.
StopEvent TRunPlanner::InstructionOrCall(bool over) {
  const std::optional<TCallInstruction> call = CallAt(target_, target_.PC);
  if (call && (over || lines_.FunctionAt(call->Called) == nullptr)) return RunOver(*call);
  if (const std::optional<std::uint16_t> end = StraightRunEnd(target_, lines_, target_.PC))
    return Run(RunRequest::ToAddress(*end));
  const StopEvent step = target_.Run(RunRequest::OneInstruction());
  if (step.reason == StopReason::kStepDone && breakPoints_.At(step.pc) && breakPoints_.Reached(step.pc, target_))
    return {StopReason::kBreakPoint, step.pc};
  return step;
}

// To the instruction after the call, at this call depth.
StopEvent TRunPlanner::RunOver(const TCallInstruction& call) {
  return Run(AtOrAboveDepth(RunRequest::ToAddress(call.Next()), Sp(target_)));
}

TCLineStart TRunPlanner::StartHere() { return {lines_.LineHolding(target_.PC), Sp(target_)}; }

}  // namespace core
