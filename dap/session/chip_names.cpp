/*
 * Resolves a chip name by trying sources in a fixed order: registers, SFRs, SFR bits, then memory
 * references. The first match wins, so a name known to an earlier source hides a later one. The
 * scopes that fill the client's variable view are reused for the lookup, which keeps both showing
 * the same text.
 */
#include "dap/session/chip_names.h"

#include <cstdio>

#include "dap/session/memory_reference.h"
#include "dap/session/register_scopes.h"
#include "mcs51/register_table.h"
#include "dap/session/target_memory.h"
#include "mcs51/upper_case.h"

namespace dap {
namespace {

// The handles exist only because Variables needs them and die on return, so just the value and
// type texts are copied out.
std::optional<ChipValue> FromScope(VariableScope& scope, TTarget& target, std::string_view name) {
  VariableHandles handles;
  for (const auto& variable : scope.Variables(target, handles))
    if (variable["name"] == name)
      return ChipValue{variable["value"].get<std::string>(), variable["type"].get<std::string>(), ""};
  return std::nullopt;
}

std::optional<ChipValue> SfrBit(TTarget& target, std::string_view name) {
  for (const mcs51::RegisterEntry& sfr : mcs51::kSfrTable)
    for (unsigned i = 0; i < 8; ++i)
      if (!sfr.bits[i].empty() && sfr.bits[i] == name)
        return ChipValue{std::to_string((target.ReadSfr(sfr.address) >> (7 - i)) & 1), "bit", ""};
  return std::nullopt;
}

}  // namespace

std::optional<ChipValue> ValueOfRegister(TTarget& target, std::string_view name) {
  return FromScope(*MakeRegistersScope(), target, mcs51::UpperCase(name));
}

std::optional<ChipValue> ValueOfChipName(TTarget& target, std::string_view name) {
  const std::string upper = mcs51::UpperCase(name);
  if (auto value = ValueOfRegister(target, upper)) return value;
  if (auto value = FromScope(*MakeSfrsScope(), target, upper == "A" ? "ACC" : upper)) return value;
  if (auto value = SfrBit(target, upper)) return value;
  // The name goes in as typed here, not in upper case as for the earlier lookups.
  if (const auto reference = ParseMemoryReference(name)) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", ReadByte(target, reference->space, reference->offset));
    return ChipValue{text, "unsigned char", MemoryReferenceText(*reference)};
  }
  return std::nullopt;
}

}  // namespace dap
