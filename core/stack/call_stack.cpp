#include "core/stack/call_stack.h"

#include <algorithm>
#include <optional>

#include "core/program/call_instructions.h"
#include "mcs51/sfr_addresses.h"
#include "target/target.h"

namespace core {

namespace {

// The reset SP is 07h: the first return address ever pushed lies at 08h-09h.
constexpr unsigned kLowestReturnTop = 0x09;

constexpr const char* kReconstructionDoubt =
    "reconstructed from the stack bytes: a pushed value that looks like a return address shows as a call, and "
    "interrupt entries do not show";

// The call that returns to address, if the instruction before it is one.
std::optional<TCallInstruction> CallReturningTo(TTarget& target, std::uint16_t address) {
  for (const std::uint16_t length : {std::uint16_t{3}, std::uint16_t{2}}) {
    const std::optional<TCallInstruction> call = CallAt(target, static_cast<std::uint16_t>(address - length));
    if (call && call->Length == length) return call;
  }
  return std::nullopt;
}

// From SP down, each byte pair that is a return address of a call site;
// the bytes between are taken for pushed values.
std::vector<CallFrame> FramesFromStackBytes(TTarget& target) {
  std::vector<CallFrame> frames;
  unsigned top = target.ReadSfr(mcs51::sfr::kSp);
  while (top >= kLowestReturnTop) {
    const auto low = target.ReadInRam(static_cast<std::uint16_t>(top - 1));
    const auto high = target.ReadInRam(static_cast<std::uint16_t>(top));
    const auto returnAddress = static_cast<std::uint16_t>(high << 8 | low);
    const std::optional<TCallInstruction> call = CallReturningTo(target, returnAddress);
    if (!call) {
      --top;
      continue;
    }
    frames.push_back(CallFrame{call->Address, call->Called, returnAddress, static_cast<std::uint8_t>(top), false});
    top -= 2;
  }
  std::reverse(frames.begin(), frames.end());
  return frames;
}

}  // namespace

TCallStack CallStackNow(TTarget& target) {
  if (std::optional<std::vector<CallFrame>> known = target.CallStack()) return {std::move(*known), {}};
  return {FramesFromStackBytes(target), kReconstructionDoubt};
}

}  // namespace core
