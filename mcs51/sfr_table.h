#pragma once
// The special function registers of the 8052 by name and address, with
// the names of their bits from bit 7 down (empty: no bit of that name).
#include <array>
#include <cstdint>
#include <string_view>

namespace mcs51 {

struct SfrEntry {
  std::string_view name;
  std::uint8_t address;
  std::array<std::string_view, 8> bits;  // bit 7 first; all empty: no bit fields
};

inline constexpr std::array<SfrEntry, 26> kSfrTable = {{
    {"P0", 0x80, {"P0.7", "P0.6", "P0.5", "P0.4", "P0.3", "P0.2", "P0.1", "P0.0"}},
    {"SP", 0x81, {}},
    {"DPL", 0x82, {}},
    {"DPH", 0x83, {}},
    {"PCON", 0x87, {"SMOD", "", "", "", "GF1", "GF0", "PD", "IDL"}},
    {"TCON", 0x88, {"TF1", "TR1", "TF0", "TR0", "IE1", "IT1", "IE0", "IT0"}},
    {"TMOD", 0x89, {"GATE1", "C/T1", "M1.1", "M0.1", "GATE0", "C/T0", "M1.0", "M0.0"}},
    {"TL0", 0x8A, {}},
    {"TL1", 0x8B, {}},
    {"TH0", 0x8C, {}},
    {"TH1", 0x8D, {}},
    {"P1", 0x90, {"P1.7", "P1.6", "P1.5", "P1.4", "P1.3", "P1.2", "P1.1", "P1.0"}},
    {"SCON", 0x98, {"SM0", "SM1", "SM2", "REN", "TB8", "RB8", "TI", "RI"}},
    {"SBUF", 0x99, {}},
    {"P2", 0xA0, {"P2.7", "P2.6", "P2.5", "P2.4", "P2.3", "P2.2", "P2.1", "P2.0"}},
    {"IE", 0xA8, {"EA", "", "ET2", "ES", "ET1", "EX1", "ET0", "EX0"}},
    {"P3", 0xB0, {"RD", "WR", "T1", "T0", "INT1", "INT0", "TXD", "RXD"}},
    {"IP", 0xB8, {"", "", "PT2", "PS", "PT1", "PX1", "PT0", "PX0"}},
    {"T2CON", 0xC8, {"TF2", "EXF2", "RCLK", "TCLK", "EXEN2", "TR2", "C/T2", "CP/RL2"}},
    {"RCAP2L", 0xCA, {}},
    {"RCAP2H", 0xCB, {}},
    {"TL2", 0xCC, {}},
    {"TH2", 0xCD, {}},
    {"PSW", 0xD0, {"CY", "AC", "F0", "RS1", "RS0", "OV", "", "P"}},
    {"ACC", 0xE0, {"ACC.7", "ACC.6", "ACC.5", "ACC.4", "ACC.3", "ACC.2", "ACC.1", "ACC.0"}},
    {"B", 0xF0, {"B.7", "B.6", "B.5", "B.4", "B.3", "B.2", "B.1", "B.0"}},
}};

// The entry of the SFR at the address; null when none.
const SfrEntry* SfrAt(std::uint8_t address);

}  // namespace mcs51
