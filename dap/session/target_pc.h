#pragma once
// Moving the target's program counter, and the text the Parts' globals keep
// of it in step.
#include <cstdint>

#include "target/target.h"

namespace dap {

void SetTargetPc(TTarget& target, std::uint16_t pc);

}  // namespace dap
