#pragma once
// The 8052's registers by name: where each one lives, how wide it is, how
// the debugger shows it and the names of its bits. The CPU window, the
// Peripherals window, tarvik51's register page, the break conditions and
// the debug adapter all take names and addresses from here.
#include <array>
#include <cstdint>
#include <string_view>

namespace mcs51 {

enum class RegisterSpace : std::uint8_t {
  Sfr,   // a port's or peripheral's special function register, at its direct address
  Core,  // a register of the CPU itself, as the CPU window shows it; at its direct address
  Bank,  // R0-R7 of the bank PSW selects; the address is the register's number
  ProgramCounter,  // PC, which lies in no memory: the address is unused
};

enum class RegisterFormat : std::uint8_t {
  HexByte,    // two hexadecimal digits
  HexWord,    // four: a 16-bit register, its low byte at the address, its high one next (DPH:DPL)
  NamedBits,  // the bits one by one, by their names
};

struct RegisterEntry {
  std::string_view name;
  RegisterSpace space;
  std::uint8_t address;
  std::uint8_t width;  // in bits: 8 or 16
  RegisterFormat format;
  std::array<std::string_view, 8> bits;  // bit 7 first; empty: no bit of that name
};

namespace register_entry {
constexpr RegisterEntry Byte(std::string_view name, std::uint8_t address,
                             RegisterSpace space = RegisterSpace::Sfr) {
  return {name, space, address, 8, RegisterFormat::HexByte, {}};
}
constexpr RegisterEntry Bits(std::string_view name, std::uint8_t address,
                             std::array<std::string_view, 8> bits,
                             RegisterSpace space = RegisterSpace::Sfr,
                             RegisterFormat format = RegisterFormat::NamedBits) {
  return {name, space, address, 8, format, bits};
}
constexpr RegisterEntry Bank(std::string_view name, std::uint8_t number) {
  return {name, RegisterSpace::Bank, number, 8, RegisterFormat::HexByte, {}};
}
}  // namespace register_entry

// The SFRs in the order of their addresses, then the CPU's own names that
// are no SFR byte of their own (A is ACC; DPTR is DPH:DPL), PC, then R0-R7.
inline constexpr auto kRegisterTable = [] {
  using namespace register_entry;
  constexpr RegisterSpace core = RegisterSpace::Core;
  return std::array{
      Bits("P0", 0x80, {"P0.7", "P0.6", "P0.5", "P0.4", "P0.3", "P0.2", "P0.1", "P0.0"}),
      Byte("SP", 0x81, core),
      Byte("DPL", 0x82, core),
      Byte("DPH", 0x83, core),
      Bits("PCON", 0x87, {"SMOD", "", "", "", "GF1", "GF0", "PD", "IDL"}),
      Bits("TCON", 0x88, {"TF1", "TR1", "TF0", "TR0", "IE1", "IT1", "IE0", "IT0"}),
      Bits("TMOD", 0x89, {"GATE1", "C/T1", "M1.1", "M0.1", "GATE0", "C/T0", "M1.0", "M0.0"}),
      Byte("TL0", 0x8A),
      Byte("TL1", 0x8B),
      Byte("TH0", 0x8C),
      Byte("TH1", 0x8D),
      Bits("P1", 0x90, {"P1.7", "P1.6", "P1.5", "P1.4", "P1.3", "P1.2", "P1.1", "P1.0"}),
      Bits("SCON", 0x98, {"SM0", "SM1", "SM2", "REN", "TB8", "RB8", "TI", "RI"}),
      Byte("SBUF", 0x99),
      Bits("P2", 0xA0, {"P2.7", "P2.6", "P2.5", "P2.4", "P2.3", "P2.2", "P2.1", "P2.0"}),
      Bits("IE", 0xA8, {"EA", "", "ET2", "ES", "ET1", "EX1", "ET0", "EX0"}),
      Bits("P3", 0xB0, {"RD", "WR", "T1", "T0", "INT1", "INT0", "TXD", "RXD"}),
      Bits("IP", 0xB8, {"", "", "PT2", "PS", "PT1", "PX1", "PT0", "PX0"}),
      Bits("T2CON", 0xC8, {"TF2", "EXF2", "RCLK", "TCLK", "EXEN2", "TR2", "C/T2", "CP/RL2"}),
      Byte("RCAP2L", 0xCA),
      Byte("RCAP2H", 0xCB),
      Byte("TL2", 0xCC),
      Byte("TH2", 0xCD),
      Bits("PSW", 0xD0, {"CY", "AC", "F0", "RS1", "RS0", "OV", "", "P"}, core),
      Bits("ACC", 0xE0, {"ACC.7", "ACC.6", "ACC.5", "ACC.4", "ACC.3", "ACC.2", "ACC.1", "ACC.0"},
           core, RegisterFormat::HexByte),
      Byte("B", 0xF0, core),
      Byte("A", 0xE0, core),
      RegisterEntry{"DPTR", core, 0x82, 16, RegisterFormat::HexWord, {}},
      RegisterEntry{"PC", RegisterSpace::ProgramCounter, 0, 16, RegisterFormat::HexWord, {}},
      Bank("R0", 0),
      Bank("R1", 1),
      Bank("R2", 2),
      Bank("R3", 3),
      Bank("R4", 4),
      Bank("R5", 5),
      Bank("R6", 6),
      Bank("R7", 7),
  };
}();

// The entry of the name as the table spells it; null when none.
constexpr const RegisterEntry* FindRegister(std::string_view name) {
  for (const RegisterEntry& entry : kRegisterTable)
    if (entry.name == name) return &entry;
  return nullptr;
}

// The entry of a name the table must have: a name it lacks does not compile.
consteval const RegisterEntry& Register(std::string_view name) {
  const RegisterEntry* entry = FindRegister(name);
  if (entry == nullptr) throw "no register of this name";
  return *entry;
}

// A register at a direct address: an SFR or one of the CPU's own.
constexpr bool IsSfrSpace(const RegisterEntry& entry) {
  return entry.space == RegisterSpace::Sfr || entry.space == RegisterSpace::Core;
}

// An SFR byte: a register of its own at a direct address, named by the
// first entry of its address (A only names ACC again).
constexpr bool IsSfrByte(const RegisterEntry& entry) {
  if (!IsSfrSpace(entry) || entry.width != 8) return false;
  for (const RegisterEntry& earlier : kRegisterTable) {
    if (&earlier == &entry) return true;
    if (IsSfrSpace(earlier) && earlier.address == entry.address) return false;
  }
  return false;
}

// The SFR bytes, in the table's order.
inline constexpr auto kSfrTable = [] {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const RegisterEntry& entry : kRegisterTable)
      if (IsSfrByte(entry)) ++n;
    return n;
  }();
  std::array<RegisterEntry, count> sfrs{};
  std::size_t n = 0;
  for (const RegisterEntry& entry : kRegisterTable)
    if (IsSfrByte(entry)) sfrs[n++] = entry;
  return sfrs;
}();

// The SFR byte at the address; null when none.
constexpr const RegisterEntry* SfrAt(std::uint8_t address) {
  for (const RegisterEntry& entry : kSfrTable)
    if (entry.address == address) return &entry;
  return nullptr;
}

// The mask of the bit of that name in the register's byte; 0 when none.
constexpr std::uint8_t BitMask(const RegisterEntry& entry, std::string_view bit) {
  for (unsigned i = 0; i < entry.bits.size(); ++i)
    if (!entry.bits[i].empty() && entry.bits[i] == bit) return static_cast<std::uint8_t>(0x80u >> i);
  return 0;
}

// The name of the bit of the mask (one bit) in the register's byte.
constexpr std::string_view BitName(const RegisterEntry& entry, std::uint8_t mask) {
  for (unsigned i = 0; i < entry.bits.size(); ++i)
    if (mask == (0x80u >> i)) return entry.bits[i];
  return {};
}

}  // namespace mcs51
