/*
 * Routes each read and write to the target's accessor for the memory space asked for, holding only
 * a reference to the target.
 */
#include "core/variables/target_memory.h"

#include "target/target.h"

namespace core {

namespace {
constexpr std::uint16_t kFirstSfr = 0x80;
}  // namespace

std::uint8_t TTargetMemory::Read(TSpace space, std::uint16_t address) {
  switch (space) {
    case TSpace::Code: return target_.ReadCode(address);
    case TSpace::Xdata: return target_.ReadAux(address);
    // From 0x80 up the same number means two places: direct 0x90 is a special function register,
    // indirect 0x90 is internal RAM.
    case TSpace::Direct: return address < kFirstSfr ? target_.ReadInRam(address) : target_.ReadSfr(address);
    case TSpace::Indirect: return target_.ReadInRam(address);
  }
  return 0xFF;
}

void TTargetMemory::Write(TSpace space, std::uint16_t address, std::uint8_t value) {
  // The target's write calls take the value before the address, the reverse of this method's
  // order.
  switch (space) {
    case TSpace::Code: target_.WriteCode(value, address); break;
    case TSpace::Xdata: target_.WriteAux(value, address); break;
    case TSpace::Direct:
      if (address < kFirstSfr) target_.WriteInRam(value, address);
      else target_.WriteSfr(value, address);
      break;
    case TSpace::Indirect: target_.WriteInRam(value, address); break;
  }
}

}  // namespace core
