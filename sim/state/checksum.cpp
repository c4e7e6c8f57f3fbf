/*
 * Computes the CRC bit by bit without a table, low bit first, starting from all ones and inverting
 * the end value.
 */
#include "sim/state/checksum.h"

namespace sim {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320u;
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? kReflectedPolynomial : 0u);
  }
  return ~crc;
}

}  // namespace sim
