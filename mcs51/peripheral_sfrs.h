#pragma once
// Addresses and bits of the 8052's peripheral SFRs: timers, serial port,
// interrupt control and power control, and the port pins with a second
// function.
#include <cstdint>

namespace mcs51::sfr {
inline constexpr std::uint8_t kPcon = 0x87;
inline constexpr std::uint8_t kTcon = 0x88;
inline constexpr std::uint8_t kTmod = 0x89;
inline constexpr std::uint8_t kTl0 = 0x8A;
inline constexpr std::uint8_t kTl1 = 0x8B;
inline constexpr std::uint8_t kTh0 = 0x8C;
inline constexpr std::uint8_t kTh1 = 0x8D;
inline constexpr std::uint8_t kScon = 0x98;
inline constexpr std::uint8_t kSbuf = 0x99;
inline constexpr std::uint8_t kIe = 0xA8;
inline constexpr std::uint8_t kIp = 0xB8;
inline constexpr std::uint8_t kT2con = 0xC8;
inline constexpr std::uint8_t kRcap2l = 0xCA;
inline constexpr std::uint8_t kRcap2h = 0xCB;
inline constexpr std::uint8_t kTl2 = 0xCC;
inline constexpr std::uint8_t kTh2 = 0xCD;
}  // namespace mcs51::sfr

namespace mcs51::bits {
// TCON
inline constexpr std::uint8_t kTf1 = 0x80;
inline constexpr std::uint8_t kTr1 = 0x40;
inline constexpr std::uint8_t kTf0 = 0x20;
inline constexpr std::uint8_t kTr0 = 0x10;
inline constexpr std::uint8_t kIe1 = 0x08;
inline constexpr std::uint8_t kIt1 = 0x04;
inline constexpr std::uint8_t kIe0 = 0x02;
inline constexpr std::uint8_t kIt0 = 0x01;
// TMOD, per timer nibble (timer 1 in the high one)
inline constexpr std::uint8_t kGate = 0x08;
inline constexpr std::uint8_t kCounter = 0x04;
inline constexpr std::uint8_t kModeMask = 0x03;
// SCON
inline constexpr std::uint8_t kSm0 = 0x80;
inline constexpr std::uint8_t kSm1 = 0x40;
inline constexpr std::uint8_t kSm2 = 0x20;
inline constexpr std::uint8_t kRen = 0x10;
inline constexpr std::uint8_t kTb8 = 0x08;
inline constexpr std::uint8_t kRb8 = 0x04;
inline constexpr std::uint8_t kTi = 0x02;
inline constexpr std::uint8_t kRi = 0x01;
// IE (IP has the same layout without EA)
inline constexpr std::uint8_t kEa = 0x80;
// T2CON
inline constexpr std::uint8_t kTf2 = 0x80;
inline constexpr std::uint8_t kExf2 = 0x40;
inline constexpr std::uint8_t kRclk = 0x20;
inline constexpr std::uint8_t kTclk = 0x10;
inline constexpr std::uint8_t kExen2 = 0x08;
inline constexpr std::uint8_t kTr2 = 0x04;
inline constexpr std::uint8_t kCt2 = 0x02;
inline constexpr std::uint8_t kCpRl2 = 0x01;
// PCON
inline constexpr std::uint8_t kSmod = 0x80;
inline constexpr std::uint8_t kPd = 0x02;
inline constexpr std::uint8_t kIdl = 0x01;
// Port pins with a second function: bit masks within P3 and P1.
inline constexpr std::uint8_t kRxd = 0x01;   // P3.0
inline constexpr std::uint8_t kTxd = 0x02;   // P3.1
inline constexpr std::uint8_t kInt0 = 0x04;  // P3.2
inline constexpr std::uint8_t kInt1 = 0x08;  // P3.3
inline constexpr std::uint8_t kT0 = 0x10;    // P3.4
inline constexpr std::uint8_t kT1 = 0x20;    // P3.5
inline constexpr std::uint8_t kT2 = 0x01;    // P1.0
inline constexpr std::uint8_t kT2ex = 0x02;  // P1.1
}  // namespace mcs51::bits
