#pragma once
// The target's four memory spaces as the memory windows name them, and
// byte access to them through TargetPtr.
#include <cstdint>

namespace frontend {

inline constexpr std::uint16_t kAuxMemory = 1;
inline constexpr std::uint16_t kCodeMemory = 4;
inline constexpr std::uint16_t kSfrMemory = 5;
inline constexpr std::uint16_t kInRamMemory = 6;

bool IsMemorySpace(std::uint16_t kind);
// FFh for an address outside the space (the target's answer) and for a
// kind that is no memory space.
std::uint8_t ReadMemory(std::uint16_t kind, std::uint16_t address);
// Code memory is never written from a memory window: the call does nothing.
void WriteMemory(std::uint16_t kind, std::uint16_t address, std::uint8_t value);

}  // namespace frontend
