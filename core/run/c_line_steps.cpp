#include "core/run/c_line_steps.h"

#include "target/target.h"

namespace core {

namespace {

constexpr std::uint16_t kSp = 0x81;
constexpr std::uint8_t kLcall = 0x12;
constexpr std::uint8_t kAcallMask = 0x1F;
constexpr std::uint8_t kAcallBits = 0x11;

// The stack pointer's distance from where it was at the start: above 0
// deeper in calls (the 8051's stack grows upward), below 0 returned.
int DepthFrom(std::uint8_t sp, std::uint8_t startSp) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(sp - startSp));
}


bool SameLine(const TSourceLine* a, const TSourceLine* b) { return a == b || (a && b && *a == *b); }

// A C line ends where another line's code starts, or where the code of a
// line starts at another call depth (a call or a return, also of the same
// line); a line that loops back to its own start goes on.
bool EndsCLine(TTarget& target, const TLineIndex& lines, std::uint16_t pc, const TSourceLine* from,
               std::uint8_t startSp, bool over) {
  if (!lines.LineStarts().test(pc)) return false;
  const int depth = DepthFrom(target.ReadSfr(kSp), startSp);
  if (over && depth > 0) return false;
  return depth != 0 || !SameLine(lines.LineStartingAt(pc), from);
}

// The break point of Run, 0 being none.
AddressSet BreakPointOf(const TTarget& target) {
  AddressSet breakPoints;
  if (target.BreakAddr != 0) breakPoints.Add(target.BreakAddr);
  return breakPoints;
}

AddressSet AddressSetOf(const TCodeAddressSet& addresses) {
  AddressSet set;
  for (std::size_t address = 0; address < addresses.size(); ++address)
    if (addresses.test(address)) set.Add(static_cast<std::uint16_t>(address));
  return set;
}

// Run's answer for how a run ended.
std::uint8_t RunResultOf(const StopEvent& stop) {
  if (stop.reason == StopReason::kStopPoint) return 0;
  return stop.reason == StopReason::kBreakPoint ? 1 : 2;
}

}  // namespace

std::uint8_t StepCLine(TTarget& target, const TLineIndex& lines, bool over) {
  target.SetPC();
  target.SetBreakPoint();
  target.MarkTraceSeen();
  const std::optional<std::uint16_t> main = lines.MainStart();
  if (target.PC == 0 && main) return RunResultOf(target.Run(RunRequest::ToAddress(*main, BreakPointOf(target))));
  const std::uint8_t startSp = target.ReadSfr(kSp);
  const TSourceLine* from = lines.LineHolding(target.PC);
  RunRequest request = RunRequest::ToAddresses(AddressSetOf(lines.LineStarts()), BreakPointOf(target));
  if (over) request.stackAtOrBelow = startSp;
  // A stop on the line's own start at its own depth runs on.
  for (;;) {
    const StopEvent stop = target.Run(request);
    if (stop.reason != StopReason::kStopPoint || EndsCLine(target, lines, stop.pc, from, startSp, over))
      return RunResultOf(stop);
  }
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
  RunRequest request = RunRequest::ToAddress(next, BreakPointOf(target));
  request.stackAtOrBelow = target.ReadSfr(kSp);
  return RunResultOf(target.Run(request));
}

}  // namespace core
