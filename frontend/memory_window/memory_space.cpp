#include "frontend/memory_window/memory_space.h"

#include "target/target.h"

namespace frontend {

bool IsMemorySpace(std::uint16_t kind) {
  return kind == kAuxMemory || kind == kCodeMemory || kind == kSfrMemory || kind == kInRamMemory;
}

std::uint8_t ReadMemory(std::uint16_t kind, std::uint16_t address) {
  if (TargetPtr == nullptr) return 0xFF;
  switch (kind) {
    case kAuxMemory: return TargetPtr->ReadAux(address);
    case kCodeMemory: return TargetPtr->ReadCode(address);
    case kSfrMemory: return TargetPtr->ReadSfr(address);
    case kInRamMemory: return TargetPtr->ReadInRam(address);
    default: return 0xFF;
  }
}

void WriteMemory(std::uint16_t kind, std::uint16_t address, std::uint8_t value) {
  if (TargetPtr == nullptr) return;
  switch (kind) {
    case kAuxMemory: TargetPtr->WriteAux(value, address); break;
    case kSfrMemory: TargetPtr->WriteSfr(value, address); break;
    case kInRamMemory: TargetPtr->WriteInRam(value, address); break;
    default: break;
  }
}

}  // namespace frontend
