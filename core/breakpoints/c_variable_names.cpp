/*
 * Makes a lookup that turns a variable's name into its place, or into none when a condition cannot
 * read it. The parser calls it while reading the text, so pc settles at that moment which variable
 * a name means.
 */
#include "core/breakpoints/c_variable_names.h"

#include "core/variables/program_variables.h"
#include "mcs51/bit_address.h"

namespace core {

namespace {

// In bytes, as conditions are evaluated in 16 bits.
constexpr std::uint32_t kLargestValue = 2;

std::optional<TMemorySpace> SpaceOf(TStorage storage) {
  switch (storage) {
    case TStorage::Code: return TMemorySpace::Code;
    case TStorage::Xdata: return TMemorySpace::External;
    case TStorage::Direct:
    case TStorage::Sfr: return TMemorySpace::Direct;
    case TStorage::Indirect: return TMemorySpace::Indirect;
    default: return std::nullopt;
  }
}

std::optional<TValuePlace> PlaceOf(const TCVariable& variable) {
  if (variable.Scope == TCScope::Local || !variable.Address) return std::nullopt;
  if (variable.Storage == TStorage::Bit || variable.Storage == TStorage::SfrBit) {
    // The address is a bit address here: on the 8051, 0AH is bit 2 of byte 21H. Bits return before
    // the size check below.
    const mcs51::BitPlace bit = mcs51::PlaceOfBit(static_cast<std::uint8_t>(*variable.Address));
    return TValuePlace{TMemorySpace::Direct, bit.byte, 1, bit.mask};
  }
  const std::optional<TMemorySpace> space = SpaceOf(variable.Storage);
  const std::uint32_t size = variable.Type.Size;
  // A four-byte value is refused rather than cut to its low word.
  if (!space || !variable.Type.IsScalar() || size == 0 || size > kLargestValue) return std::nullopt;
  return TValuePlace{*space, *variable.Address, static_cast<std::uint8_t>(size), 0};
}

}  // namespace

TNameLookup CVariableNames(const TProgramVariables& program, std::uint16_t pc) {
  // pc is copied but program is only referred to.
  return [&program, pc](std::string_view name) -> std::optional<TValuePlace> {
    const TCVariable* variable = program.Find(name, pc);
    if (variable == nullptr) return std::nullopt;
    return PlaceOf(*variable);
  };
}

}  // namespace core
