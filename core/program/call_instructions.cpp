/*
 * Decodes calls in two steps: CallAt fetches the bytes through the target, and CallOf works on the
 * bytes alone.
 */
#include "core/program/call_instructions.h"

#include "target/target.h"

namespace core {

namespace {

constexpr std::uint8_t kLcall = 0x12;
constexpr std::uint8_t kAcallMask = 0x1F;
constexpr std::uint8_t kAcallBits = 0x11;

}  // namespace

std::optional<TCallInstruction> CallAt(TTarget& target, std::uint16_t address) {
  const std::uint8_t opcode = target.ReadCode(address);
  const std::uint8_t first = target.ReadCode(static_cast<std::uint16_t>(address + 1));
  // The third byte is read for LCALL only; CallOf does not use it for an ACALL.
  const std::uint8_t second = opcode == kLcall ? target.ReadCode(static_cast<std::uint16_t>(address + 2)) : 0;
  return CallOf(address, opcode, first, second);
}

std::optional<TCallInstruction> CallOf(std::uint16_t address, std::uint8_t opcode, std::uint8_t first,
                                       std::uint8_t second) {
  if (opcode == kLcall) return TCallInstruction{address, 3, static_cast<std::uint16_t>(first << 8 | second)};
  if ((opcode & kAcallMask) != kAcallBits) return std::nullopt;
  const auto next = static_cast<std::uint16_t>(address + 2);
  const auto page = static_cast<std::uint16_t>(next & 0xF800);
  // The opcode's top three bits become address bits 8-10. Bytes 71h 23h at 0x07FE: next is 0x0800,
  // so the call goes to 0x0B23.
  return TCallInstruction{address, 2, static_cast<std::uint16_t>(page | (opcode & 0xE0) << 3 | first)};
}

}  // namespace core
