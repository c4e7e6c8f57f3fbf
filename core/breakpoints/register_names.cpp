/*
 * Looks a name up in the register table first and among the bits of PSW second. For other names it
 * answers none, which sends the parser on to the client's lookup.
 */
#include "core/breakpoints/register_names.h"

#include "mcs51/register_table.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

constexpr const mcs51::RegisterEntry& kPsw = mcs51::Register("PSW");

// The CPU's registers at their direct addresses, R0-R7 by number.
std::optional<TValuePlace> PlaceOf(const mcs51::RegisterEntry& entry) {
  // The table's width is in bits: 16 for DPTR gives 2 bytes.
  const auto bytes = static_cast<std::uint8_t>(entry.width / 8);
  switch (entry.space) {
    case mcs51::RegisterSpace::Core: return TValuePlace{TMemorySpace::Direct, entry.address, bytes, 0};
    case mcs51::RegisterSpace::Bank: return TValuePlace{TMemorySpace::Register, entry.address, bytes, 0};
    // SFRs outside the core are left to the lookup, and PC has no place to read.
    case mcs51::RegisterSpace::Sfr:
    case mcs51::RegisterSpace::ProgramCounter: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TValuePlace> RegisterPlace(std::string_view name) {
  const std::string upper = mcs51::UpperCase(name);
  if (const mcs51::RegisterEntry* entry = mcs51::FindRegister(upper)) return PlaceOf(*entry);
  // A zero mask means the name is no bit of PSW.
  if (const std::uint8_t mask = mcs51::BitMask(kPsw, upper))
    return TValuePlace{TMemorySpace::Direct, kPsw.address, 1, mask};
  return std::nullopt;
}

// The parser asks this before RegisterPlace, which gives none for PC.
bool NamesProgramCounter(std::string_view name) {
  const mcs51::RegisterEntry* entry = mcs51::FindRegister(mcs51::UpperCase(name));
  return entry != nullptr && entry->space == mcs51::RegisterSpace::ProgramCounter;
}

}  // namespace core
