#include "core/run/c_line_steps.h"

#include "target/target.h"

namespace core {

namespace {

constexpr std::uint16_t kSp = 0x81;
constexpr std::uint8_t kLcall = 0x12;
constexpr std::uint8_t kAcallMask = 0x1F;
constexpr std::uint8_t kAcallBits = 0x11;

// True while the stack pointer is no higher than it was at the start: the
// 8051's stack grows upward.
bool AtOrAboveDepth(TTarget& target, std::uint8_t startSp) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(target.ReadSfr(kSp) - startSp)) <= 0;
}

}  // namespace

std::uint8_t StepCLine(TTarget& target, const TLineIndex& lines, bool over) {
  target.SetPC();
  target.SetBreakPoint();
  target.MarkTraceSeen();
  const std::optional<std::uint16_t> main = lines.MainStart();
  if (target.PC == 0 && main) return target.RunUntil([&](std::uint16_t pc) { return pc == *main; });
  const std::uint8_t startSp = target.ReadSfr(kSp);
  const TCodeAddressSet& starts = lines.LineStarts();
  return target.RunUntil([&](std::uint16_t pc) {
    return starts.test(pc) && (!over || AtOrAboveDepth(target, startSp));
  });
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
