#include "frontend/run_control/c_line_steps.h"

#include "target/target.h"

namespace frontend {

namespace {

constexpr std::uint16_t kSp = 0x81;
constexpr std::uint8_t kLcall = 0x12;
constexpr std::uint8_t kAcallMask = 0x1F;
constexpr std::uint8_t kAcallBits = 0x11;

// The break point of Run, 0 being none.
AddressSet BreakPointOf(const TTarget& target) {
  AddressSet breakPoints;
  if (target.BreakAddr != 0) breakPoints.Add(target.BreakAddr);
  return breakPoints;
}

// Run's answer for how the run ended.
std::uint8_t RunResultOf(const StopEvent& stop) {
  if (stop.reason == StopReason::kStopPoint) return 0;
  return stop.reason == StopReason::kBreakPoint ? 1 : 2;
}

// A run to stops, ended also by the break point; with over, a stop counts
// only at this call depth or above (the stack pointer no higher than it is
// now: the 8051's stack grows upward).
std::uint8_t RunToStops(TTarget& target, const AddressSet& stops, bool over) {
  RunRequest request = RunRequest::ToAddresses(stops, BreakPointOf(target));
  if (over) request.stackAtOrBelow = target.ReadSfr(kSp);
  return RunResultOf(target.Run(request));
}

}  // namespace

TCLineStarts CLineStartsOf(const TDebugRecords& records) {
  TCLineStarts lines;
  for (const TCLine& line : records.Lines) lines.Addresses.insert(line.Address);
  for (const TCFunction& function : records.Functions)
    if (function.Name == "main" && function.Owner.empty()) lines.Main = function.Start;
  return lines;
}

std::uint8_t StepCLine(TTarget& target, const TCLineStarts& lines, bool over) {
  target.SetPC();
  target.SetBreakPoint();
  target.MarkTraceSeen();
  if (target.PC == 0 && lines.Main) return RunToStops(target, AddressSet{*lines.Main}, false);
  AddressSet stops;
  for (const std::uint16_t address : lines.Addresses) stops.Add(address);
  return RunToStops(target, stops, over);
}

bool IsCallAt(TTarget& target, std::uint16_t address) {
  const std::uint8_t opcode = target.ReadCode(address);
  return opcode == kLcall || (opcode & kAcallMask) == kAcallBits;
}

std::uint8_t RunOverCall(TTarget& target) {
  target.SetPC();
  target.SetBreakPoint();
  target.MarkTraceSeen();
  const std::uint16_t from = target.PC;
  const auto next = static_cast<std::uint16_t>(from + (target.ReadCode(from) == kLcall ? 3 : 2));
  return RunToStops(target, AddressSet{next}, true);
}

}  // namespace frontend
