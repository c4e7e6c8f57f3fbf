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

bool AtOrAboveDepth(TTarget& target, std::uint8_t startSp) { return DepthFrom(target.ReadSfr(kSp), startSp) <= 0; }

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

}  // namespace

std::uint8_t StepCLine(TTarget& target, const TLineIndex& lines, bool over) {
  target.SetPC();
  target.SetBreakPoint();
  target.MarkTraceSeen();
  const std::optional<std::uint16_t> main = lines.MainStart();
  if (target.PC == 0 && main) return target.RunUntil([&](std::uint16_t pc) { return pc == *main; });
  const std::uint8_t startSp = target.ReadSfr(kSp);
  const TSourceLine* from = lines.LineHolding(target.PC);
  return target.RunUntil([&](std::uint16_t pc) { return EndsCLine(target, lines, pc, from, startSp, over); });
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
  const std::uint8_t startSp = target.ReadSfr(kSp);
  return target.RunUntil([&](std::uint16_t pc) { return pc == next && AtOrAboveDepth(target, startSp); });
}

}  // namespace core
