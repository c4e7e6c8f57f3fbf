#include "core/variables/stack_frame.h"

#include "core/variables/c_variable.h"
#include "mcs51/sfr_addresses.h"

namespace core {

namespace {

constexpr std::uint8_t kPushDirect = 0xC0;
constexpr std::uint8_t kMovDirectDirect = 0x85;
// How far into a function its frame setting is looked for: an interrupt
// routine's register pushes come first.
constexpr std::uint32_t kPrologueReach = 32;

struct TFramePush {
  std::uint16_t At;   // of "push _bp"
  std::uint8_t Bp;    // the address of _bp
};

// The "push _bp" that "mov _bp,sp" follows, if the function begins so.
std::optional<TFramePush> FramePush(const TCFunctionScope& function, TMemoryAccess& memory) {
  const std::uint32_t start = function.Start;
  const std::uint32_t end = function.End;
  for (std::uint32_t at = start; at < start + kPrologueReach && at + 4 <= end; ++at) {
    const auto byte = [&](std::uint32_t i) { return memory.Read(TSpace::Code, static_cast<std::uint16_t>(at + i)); };
    if (byte(0) == kPushDirect && byte(2) == kMovDirectDirect && byte(3) == mcs51::sfr::kSp && byte(4) == byte(1))
      return TFramePush{static_cast<std::uint16_t>(at), byte(1)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> FrameOf(const TCFunctionScope& function, std::uint16_t pc, TMemoryAccess& memory) {
  const std::optional<TFramePush> push = FramePush(function, memory);
  if (!push) return std::nullopt;
  const std::uint8_t sp = memory.Read(TSpace::Direct, mcs51::sfr::kSp);
  if (pc > push->At + 2) return memory.Read(TSpace::Direct, push->Bp);
  if (pc == push->At + 2) return sp;
  // Pushes still to come before the frame is set: each moves SP up one.
  int pushes = 0;
  std::uint16_t at = pc;
  while (at < push->At && memory.Read(TSpace::Code, at) == kPushDirect) {
    at = static_cast<std::uint16_t>(at + 2);
    ++pushes;
  }
  if (at != push->At) return std::nullopt;
  return static_cast<std::uint8_t>(sp + 1 + pushes);
}

}  // namespace core
