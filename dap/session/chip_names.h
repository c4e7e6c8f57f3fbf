#pragma once
// What a name of the chip stands for in a watch, a hover or the debug
// console: a register of the Registers scope (A, B, PSW, SP, DPTR, R0-R7,
// PC), an SFR or SFR bit by name, or a byte of memory by reference
// ("X:0x1234", "D:30H").
#include <optional>
#include <string>
#include <string_view>

#include "target/target.h"

namespace dap {

struct ChipValue {
  std::string value;  // as the Registers scope shows it
  std::string type;
  std::string memoryReference;  // empty: none
};

std::optional<ChipValue> ValueOfChipName(TTarget& target, std::string_view name);
// The same for the registers of the Registers scope alone.
std::optional<ChipValue> ValueOfRegister(TTarget& target, std::string_view name);

}  // namespace dap
