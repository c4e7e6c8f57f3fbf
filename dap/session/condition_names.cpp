/*
 * Maps a name in a condition to the place in memory it is read from, trying SFRs and their bits
 * first and the program's symbols second. SFR names match in any case, C names exactly. A place's
 * last field is a bit mask, with 0 standing for the whole value.
 */
#include "dap/session/condition_names.h"

#include "mcs51/register_table.h"
#include "mcs51/bit_address.h"
#include "mcs51/upper_case.h"

namespace dap {
namespace {

std::optional<core::TValuePlace> SfrPlace(std::string_view name) {
  const std::string upper = mcs51::UpperCase(name);
  for (const mcs51::RegisterEntry& sfr : mcs51::kSfrTable) {
    if (sfr.name == upper) return core::TValuePlace{core::TMemorySpace::Direct, sfr.address, 1, 0};
    // The table lists bit 7 first, so index 0 gives the mask 80h and index 7 gives 01h.
    for (unsigned i = 0; i < 8; ++i)
      if (!sfr.bits[i].empty() && sfr.bits[i] == upper)
        return core::TValuePlace{core::TMemorySpace::Direct, sfr.address, 1,
                                 static_cast<std::uint8_t>(1u << (7 - i))};
  }
  return std::nullopt;
}

// SDCC's address-space letters of the places a condition can read.
std::optional<core::TValuePlace> SymbolPlace(const core::TCSymbol& symbol) {
  // A stack variable has no fixed address, so it gets no place.
  if (!symbol.Address || symbol.OnStack) return std::nullopt;
  // A place is one or two bytes wide: size 4 gives 2, and size 0 gives 1.
  const auto width = static_cast<std::uint8_t>(symbol.Size >= 2 ? 2 : 1);
  const std::uint16_t address = *symbol.Address;
  switch (symbol.Space) {
    case 'E': case 'I': return core::TValuePlace{core::TMemorySpace::Direct, address, width, 0};
    case 'G': return core::TValuePlace{core::TMemorySpace::Indirect, address, width, 0};
    case 'F': return core::TValuePlace{core::TMemorySpace::External, address, width, 0};
    case 'C': case 'D': return core::TValuePlace{core::TMemorySpace::Code, address, width, 0};
    case 'H': case 'J': {
      // A bit's address is not a byte's: bit 0Ah lies in byte 21h under the mask 04h.
      const mcs51::BitPlace bit = mcs51::PlaceOfBit(static_cast<std::uint8_t>(address));
      return core::TValuePlace{core::TMemorySpace::Direct, bit.byte, 1, bit.mask};
    }
    default: return std::nullopt;
  }
}

}  // namespace

core::TNameLookup ConditionNames(const core::TDebugRecords& records) {
  // The records are captured by reference and must outlive the lookup.
  return [&records](std::string_view name) -> std::optional<core::TValuePlace> {
    if (const auto sfr = SfrPlace(name)) return sfr;
    // Locals are passed over; the first other symbol of that name decides, even when it has no
    // readable place.
    for (const core::TCSymbol& symbol : records.Symbols)
      if (symbol.Scope != 'L' && symbol.Name == name) return SymbolPlace(symbol);
    return std::nullopt;
  };
}

}  // namespace dap
