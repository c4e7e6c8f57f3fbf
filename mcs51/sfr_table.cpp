#include "mcs51/sfr_table.h"

#include "mcs51/upper_case.h"

namespace mcs51 {

const SfrEntry* SfrAt(std::uint8_t address) {
  for (const SfrEntry& entry : kSfrTable)
    if (entry.address == address) return &entry;
  return nullptr;
}

const SfrEntry* SfrNamed(std::string_view name) {
  const std::string upper = UpperCase(name);
  for (const SfrEntry& entry : kSfrTable)
    if (entry.name == upper || (upper == "A" && entry.name == "ACC")) return &entry;
  return nullptr;
}

}  // namespace mcs51
