#include "mcs51/sfr_table.h"

namespace mcs51 {

const SfrEntry* SfrAt(std::uint8_t address) {
  for (const SfrEntry& entry : kSfrTable)
    if (entry.address == address) return &entry;
  return nullptr;
}

}  // namespace mcs51
