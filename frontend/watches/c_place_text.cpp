/*
 * Writes the place of a C value as link map text and tells whether there is a place to write. Both
 * work from what the value already carries and read no target memory.
 */
#include "frontend/watches/c_place_text.h"

#include "mcs51/bit_address.h"
#include "mcs51/hex_text.h"

namespace frontend {

namespace {

char SpaceLetter(core::TSpace space) {
  switch (space) {
    case core::TSpace::Code: return 'C';
    case core::TSpace::Xdata: return 'X';
    case core::TSpace::Direct: return 'D';
    case core::TSpace::Indirect: return 'I';
  }
  return ' ';
}

}  // namespace

std::string MapFormPlace(const core::TCPlace& place) {
  if (place.IsBit) {
    const auto address = static_cast<std::uint8_t>(place.Address);
    // Bit address 09H lies in byte 21H as bit 1, which gives "B:0021H.1".
    const mcs51::BitPlace bit = mcs51::PlaceOfBit(address);
    return "B:" + mcs51::HexWordText(bit.byte) + "H." + static_cast<char>('0' + (address & 7));
  }
  // Registers that do not follow one another: where the first byte is.
  const bool scattered = !place.Scattered.empty();
  // Scattered registers are shown in direct space whatever Space holds: a first byte at 0007H
  // gives "D:0007H".
  return std::string(1, SpaceLetter(scattered ? core::TSpace::Direct : place.Space)) + ':' +
         mcs51::HexWordText(scattered ? place.Scattered.front() : place.Address) + 'H';
}

// An untrusted value still has a place when its registers are known.
bool HasPlace(const core::TCValue& value) { return value.Untrusted.empty() || !value.Registers.empty(); }

}  // namespace frontend
