/*
 * Fetches one or two bytes from the memory a place names and makes a bit, a byte or a word of
 * them.
 */
#include "core/breakpoints/place_reading.h"

#include "mcs51/sfr_addresses.h"
#include "target/target.h"

namespace core {

namespace {

constexpr std::uint16_t kSfrArea = 0x80;

std::uint8_t ReadByte(TTarget& target, TMemorySpace space, std::uint16_t address) {
  switch (space) {
    case TMemorySpace::Direct:
      // From 80H up a direct address reaches the SFRs, where Indirect reads RAM at the same
      // address.
      return address >= kSfrArea ? target.ReadSfr(address) : target.ReadInRam(address);
    case TMemorySpace::Indirect: return target.ReadInRam(address);
    case TMemorySpace::External: return target.ReadAux(address);
    case TMemorySpace::Code: return target.ReadCode(address);
    case TMemorySpace::Register: {
      // The bank bits, left in position, are the bank's base address: PSW 10H and R3 give 13H.
      const std::uint8_t bank = target.ReadSfr(mcs51::sfr::kPsw) & mcs51::psw::kBank;
      return target.ReadInRam(static_cast<std::uint16_t>(bank + (address & 7)));
    }
  }
  return 0xFF;
}

}  // namespace

std::uint16_t ReadPlace(TTarget& target, const TValuePlace& place) {
  const std::uint8_t low = ReadByte(target, place.Space, place.Address);
  if (place.BitMask != 0) return (low & place.BitMask) != 0 ? 1 : 0;
  if (place.Width < 2) return low;
  // Low byte 34H and high byte 12H give 1234H. The cast wraps the address after 0FFFFH to 0.
  const std::uint8_t high = ReadByte(target, place.Space, static_cast<std::uint16_t>(place.Address + 1));
  return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace core
