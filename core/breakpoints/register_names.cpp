#include "core/breakpoints/register_names.h"

#include <array>

#include "mcs51/sfr_addresses.h"
#include "mcs51/upper_case.h"

namespace core {

namespace {

struct TRegisterName {
  std::string_view name;
  TValuePlace place;
};

constexpr TValuePlace Sfr(std::uint8_t address, std::uint8_t width = 1) {
  return {TMemorySpace::Direct, address, width, 0};
}
constexpr TValuePlace PswBit(std::uint8_t mask) { return {TMemorySpace::Direct, mcs51::sfr::kPsw, 1, mask}; }
constexpr TValuePlace Register(std::uint8_t number) { return {TMemorySpace::Register, number, 1, 0}; }

constexpr std::array kRegisters{
    TRegisterName{"A", Sfr(mcs51::sfr::kAcc)},        TRegisterName{"ACC", Sfr(mcs51::sfr::kAcc)},
    TRegisterName{"B", Sfr(mcs51::sfr::kB)},          TRegisterName{"SP", Sfr(mcs51::sfr::kSp)},
    TRegisterName{"DPL", Sfr(mcs51::sfr::kDpl)},      TRegisterName{"DPH", Sfr(mcs51::sfr::kDph)},
    TRegisterName{"DPTR", Sfr(mcs51::sfr::kDpl, 2)},  TRegisterName{"PSW", Sfr(mcs51::sfr::kPsw)},
    TRegisterName{"R0", Register(0)},                 TRegisterName{"R1", Register(1)},
    TRegisterName{"R2", Register(2)},                 TRegisterName{"R3", Register(3)},
    TRegisterName{"R4", Register(4)},                 TRegisterName{"R5", Register(5)},
    TRegisterName{"R6", Register(6)},                 TRegisterName{"R7", Register(7)},
    TRegisterName{"CY", PswBit(mcs51::psw::kCy)},     TRegisterName{"AC", PswBit(mcs51::psw::kAc)},
    TRegisterName{"F0", PswBit(mcs51::psw::kF0)},     TRegisterName{"RS1", PswBit(mcs51::psw::kRs1)},
    TRegisterName{"RS0", PswBit(mcs51::psw::kRs0)},   TRegisterName{"OV", PswBit(mcs51::psw::kOv)},
    TRegisterName{"P", PswBit(mcs51::psw::kP)},
};

}  // namespace

std::optional<TValuePlace> RegisterPlace(std::string_view name) {
  const std::string upper = mcs51::UpperCase(name);
  for (const TRegisterName& reg : kRegisters)
    if (reg.name == upper) return reg.place;
  return std::nullopt;
}

}  // namespace core
