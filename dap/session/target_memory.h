#pragma once
// Bytes of the target's memory spaces by memory reference, as readMemory,
// writeMemory and the variables read and write them.
#include <cstdint>

#include "dap/session/memory_reference.h"
#include "target/target.h"

namespace dap {

std::uint8_t ReadByte(TTarget& target, MemorySpace space, std::uint32_t offset);
void WriteByte(TTarget& target, MemorySpace space, std::uint32_t offset, std::uint8_t value);

}  // namespace dap
