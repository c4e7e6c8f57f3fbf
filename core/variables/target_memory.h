#pragma once
// The memories of the debugger's target (simulator or in-circuit debugger)
// for the variables.
#include "core/variables/memory_access.h"

class TTarget;

namespace core {

class TTargetMemory : public TMemoryAccess {
 public:
  explicit TTargetMemory(TTarget& target) : target_(target) {}
  std::uint8_t Read(TSpace space, std::uint16_t address) override;
  void Write(TSpace space, std::uint16_t address, std::uint8_t value) override;

 private:
  TTarget& target_;
};

}  // namespace core
