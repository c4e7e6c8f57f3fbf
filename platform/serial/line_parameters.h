#pragma once
// The line parameter byte of the PC BIOS serial service, which the serial
// line keeps as the one description of its settings:
//   bits 7-5 baud rate (110 000 ... 9600 111; any other rate: 9600),
//   bits 4-3 parity (E/e 11 even, O/o 01 odd, anything else 00 none),
//   bit 2 two stop bits, bits 1-0 word length (10: 7 bits, else 11: 8 bits).
// 9600 baud, no parity, 8 data bits and 2 stop bits give E7h.
#include <cstdint>

namespace platform {

std::uint8_t LineParameterByte(unsigned baud, char parity, unsigned dataBits, unsigned stopBits);

struct LineSettings {
  unsigned baud = 9600;
  enum class Parity : std::uint8_t { None, Odd, Even } parity = Parity::None;
  unsigned dataBits = 8;
  unsigned stopBits = 1;
};

LineSettings DecodeLineParameterByte(std::uint8_t parameters);

}  // namespace platform
