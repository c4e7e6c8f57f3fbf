#include "platform/serial/line_parameters.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<unsigned, 8> kBaudRates = {110, 150, 300, 600, 1200, 2400, 4800, 9600};
constexpr unsigned kDefaultBaudCode = 7;

unsigned BaudCode(unsigned baud) {
  for (unsigned code = 0; code < kBaudRates.size(); ++code)
    if (kBaudRates[code] == baud) return code;
  return kDefaultBaudCode;
}

unsigned ParityCode(char parity) {
  if (parity == 'E' || parity == 'e') return 3;
  if (parity == 'O' || parity == 'o') return 1;
  return 0;
}

}  // namespace

std::uint8_t LineParameterByte(unsigned baud, char parity, unsigned dataBits, unsigned stopBits) {
  const unsigned wordLength = dataBits == 7 ? 2 : 3;
  const unsigned twoStopBits = stopBits == 2 ? 1 : 0;
  return static_cast<std::uint8_t>(BaudCode(baud) << 5 | ParityCode(parity) << 3 |
                                   twoStopBits << 2 | wordLength);
}

LineSettings DecodeLineParameterByte(std::uint8_t parameters) {
  LineSettings settings;
  settings.baud = kBaudRates[parameters >> 5];
  switch ((parameters >> 3) & 3) {
    case 3: settings.parity = LineSettings::Parity::Even; break;
    case 1: settings.parity = LineSettings::Parity::Odd; break;
    default: settings.parity = LineSettings::Parity::None; break;
  }
  settings.stopBits = (parameters & 0x04) != 0 ? 2 : 1;
  settings.dataBits = (parameters & 0x03) == 2 ? 7 : 8;
  return settings;
}

}  // namespace platform
