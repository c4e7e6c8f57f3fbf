// The named addresses and bit masks that code needs at compile time, and
// the interrupt sources' flags, agree with the register table.
#include "mcs51/register_table.h"

#include "mcs51/interrupt_sources.h"
#include "mcs51/peripheral_sfrs.h"
#include "mcs51/sfr_addresses.h"

namespace mcs51 {

namespace {

constexpr bool AddressIs(std::string_view name, std::uint8_t address) {
  const RegisterEntry* entry = FindRegister(name);
  return entry != nullptr && entry->address == address;
}

constexpr bool BitIs(std::string_view name, std::string_view bit, std::uint8_t mask) {
  const RegisterEntry* entry = FindRegister(name);
  return entry != nullptr && BitMask(*entry, bit) == mask;
}

static_assert(AddressIs("P0", sfr::kP0) && AddressIs("SP", sfr::kSp) && AddressIs("DPL", sfr::kDpl) &&
              AddressIs("DPH", sfr::kDph) && AddressIs("P1", sfr::kP1) && AddressIs("P2", sfr::kP2) &&
              AddressIs("P3", sfr::kP3) && AddressIs("PSW", sfr::kPsw) && AddressIs("ACC", sfr::kAcc) &&
              AddressIs("A", sfr::kAcc) && AddressIs("B", sfr::kB) && AddressIs("DPTR", sfr::kDpl));
static_assert(AddressIs("PCON", sfr::kPcon) && AddressIs("TCON", sfr::kTcon) &&
              AddressIs("TMOD", sfr::kTmod) && AddressIs("TL0", sfr::kTl0) && AddressIs("TL1", sfr::kTl1) &&
              AddressIs("TH0", sfr::kTh0) && AddressIs("TH1", sfr::kTh1) && AddressIs("SCON", sfr::kScon) &&
              AddressIs("SBUF", sfr::kSbuf) && AddressIs("IE", sfr::kIe) && AddressIs("IP", sfr::kIp) &&
              AddressIs("T2CON", sfr::kT2con) && AddressIs("RCAP2L", sfr::kRcap2l) &&
              AddressIs("RCAP2H", sfr::kRcap2h) && AddressIs("TL2", sfr::kTl2) && AddressIs("TH2", sfr::kTh2));
static_assert(BitIs("PSW", "CY", psw::kCy) && BitIs("PSW", "AC", psw::kAc) && BitIs("PSW", "F0", psw::kF0) &&
              BitIs("PSW", "RS1", psw::kRs1) && BitIs("PSW", "RS0", psw::kRs0) && BitIs("PSW", "OV", psw::kOv) &&
              BitIs("PSW", "P", psw::kP));
static_assert(BitIs("TCON", "TF1", bits::kTf1) && BitIs("TCON", "TR1", bits::kTr1) &&
              BitIs("TCON", "TF0", bits::kTf0) && BitIs("TCON", "TR0", bits::kTr0) &&
              BitIs("TCON", "IE1", bits::kIe1) && BitIs("TCON", "IT1", bits::kIt1) &&
              BitIs("TCON", "IE0", bits::kIe0) && BitIs("TCON", "IT0", bits::kIt0));
static_assert(BitIs("TMOD", "GATE0", bits::kGate) && BitIs("TMOD", "C/T0", bits::kCounter) &&
              (BitMask(Register("TMOD"), "M1.0") | BitMask(Register("TMOD"), "M0.0")) == bits::kModeMask);
static_assert(BitIs("SCON", "SM0", bits::kSm0) && BitIs("SCON", "SM1", bits::kSm1) &&
              BitIs("SCON", "SM2", bits::kSm2) && BitIs("SCON", "REN", bits::kRen) &&
              BitIs("SCON", "TB8", bits::kTb8) && BitIs("SCON", "RB8", bits::kRb8) &&
              BitIs("SCON", "TI", bits::kTi) && BitIs("SCON", "RI", bits::kRi));
static_assert(BitIs("IE", "EA", bits::kEa) && BitIs("PCON", "SMOD", bits::kSmod) &&
              BitIs("PCON", "PD", bits::kPd) && BitIs("PCON", "IDL", bits::kIdl));
static_assert(BitIs("T2CON", "TF2", bits::kTf2) && BitIs("T2CON", "EXF2", bits::kExf2) &&
              BitIs("T2CON", "RCLK", bits::kRclk) && BitIs("T2CON", "TCLK", bits::kTclk) &&
              BitIs("T2CON", "EXEN2", bits::kExen2) && BitIs("T2CON", "TR2", bits::kTr2) &&
              BitIs("T2CON", "C/T2", bits::kCt2) && BitIs("T2CON", "CP/RL2", bits::kCpRl2));
static_assert(BitIs("P3", "RXD", bits::kRxd) && BitIs("P3", "TXD", bits::kTxd) &&
              BitIs("P3", "INT0", bits::kInt0) && BitIs("P3", "INT1", bits::kInt1) &&
              BitIs("P3", "T0", bits::kT0) && BitIs("P3", "T1", bits::kT1));

// Each interrupt source's flags and enable bit are bits of the table's
// flag register, IE and IP.
constexpr bool SourcesAgree() {
  for (const InterruptSource& source : kInterruptSources) {
    const RegisterEntry* flags = SfrAt(source.flagRegister);
    if (flags == nullptr || BitName(Register("IE"), source.enableMask).empty()) return false;
    for (const InterruptFlag& flag : source.flags)
      if (flag.name != nullptr && BitName(*flags, flag.mask) != flag.name) return false;
  }
  return true;
}
static_assert(SourcesAgree());

}  // namespace

}  // namespace mcs51
