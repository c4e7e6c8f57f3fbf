#include "frontend/run_control/c_line_steps.h"

#include "target/target.h"

namespace frontend {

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
  if (target.PC == 0 && lines.Main)
    return target.RunUntil([&](std::uint16_t pc) { return pc == *lines.Main; });
  const std::uint8_t startSp = target.ReadSfr(kSp);
  return target.RunUntil([&](std::uint16_t pc) {
    return lines.Addresses.count(pc) != 0 && (!over || AtOrAboveDepth(target, startSp));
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

}  // namespace frontend
