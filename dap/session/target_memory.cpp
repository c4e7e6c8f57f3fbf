#include "dap/session/target_memory.h"

namespace dap {
namespace {

constexpr std::uint32_t kFirstSfr = 0x80;

std::uint16_t Address(std::uint32_t offset) { return static_cast<std::uint16_t>(offset); }

}  // namespace

std::uint8_t ReadByte(TTarget& target, MemorySpace space, std::uint32_t offset) {
  switch (space) {
    case MemorySpace::kCode: return target.ReadCode(Address(offset));
    case MemorySpace::kAux: return target.ReadAux(Address(offset));
    case MemorySpace::kIndirect: return target.ReadInRam(Address(offset));
    case MemorySpace::kDirect:
      return offset < kFirstSfr ? target.ReadInRam(Address(offset)) : target.ReadSfr(Address(offset));
  }
  return 0xFF;
}

void WriteByte(TTarget& target, MemorySpace space, std::uint32_t offset, std::uint8_t value) {
  switch (space) {
    case MemorySpace::kCode: target.WriteCode(value, Address(offset)); return;
    case MemorySpace::kAux: target.WriteAux(value, Address(offset)); return;
    case MemorySpace::kIndirect: target.WriteInRam(value, Address(offset)); return;
    case MemorySpace::kDirect:
      if (offset < kFirstSfr)
        target.WriteInRam(value, Address(offset));
      else
        target.WriteSfr(value, Address(offset));
      return;
  }
}

}  // namespace dap
