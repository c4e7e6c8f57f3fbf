#pragma once
// The direct addresses of the 8051's special function registers that the
// instruction set itself works on, and the bits of PSW.
#include <cstdint>

namespace mcs51 {

namespace sfr {
inline constexpr std::uint8_t kP0 = 0x80;
inline constexpr std::uint8_t kSp = 0x81;
inline constexpr std::uint8_t kDpl = 0x82;
inline constexpr std::uint8_t kDph = 0x83;
inline constexpr std::uint8_t kP1 = 0x90;
inline constexpr std::uint8_t kP2 = 0xA0;  // high address byte of MOVX @Ri
inline constexpr std::uint8_t kP3 = 0xB0;
inline constexpr std::uint8_t kPsw = 0xD0;
inline constexpr std::uint8_t kAcc = 0xE0;
inline constexpr std::uint8_t kB = 0xF0;
}  // namespace sfr

namespace psw {
inline constexpr std::uint8_t kCy = 0x80;
inline constexpr std::uint8_t kAc = 0x40;
inline constexpr std::uint8_t kF0 = 0x20;
inline constexpr std::uint8_t kRs1 = 0x10;
inline constexpr std::uint8_t kRs0 = 0x08;
inline constexpr std::uint8_t kOv = 0x04;
inline constexpr std::uint8_t kP = 0x01;
inline constexpr std::uint8_t kBank = kRs1 | kRs0;
}  // namespace psw

}  // namespace mcs51
