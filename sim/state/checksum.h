#pragma once
// CRC-32 (the polynomial of Ethernet, zip and PNG) of a block of bytes: what
// a saved state file is checked against.
#include <cstdint>
#include <span>

namespace sim {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace sim
