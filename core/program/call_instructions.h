#pragma once
// The 8051's call instructions as the core reads them from code memory:
// LCALL (12h, a 16-bit address) and ACALL (x1h with bit 4 set, an 11-bit
// address in the 2 K page of the next instruction).
#include <cstdint>
#include <optional>

class TTarget;

namespace core {

struct TCallInstruction {
  std::uint16_t Address = 0;  // of the call
  std::uint16_t Length = 0;   // 3 for LCALL, 2 for ACALL
  std::uint16_t Called = 0;   // the routine it calls
  std::uint16_t Next() const { return static_cast<std::uint16_t>(Address + Length); }
};

// The call at address, if the instruction there is one.
std::optional<TCallInstruction> CallAt(TTarget& target, std::uint16_t address);
// The call an instruction of these first three bytes at address is, if any.
std::optional<TCallInstruction> CallOf(std::uint16_t address, std::uint8_t opcode, std::uint8_t first,
                                       std::uint8_t second);

}  // namespace core
