#pragma once
// A simulator host's whole state in a file, to start a later run from (a
// booted system, a bug caught in the act). The file: the 8 bytes
// "MCS51ST\n", the format's version (32 bits), the length and CRC-32 of
// what follows (32 bits each, little-endian), then the machine state
// (host_state.h), the 64 KB of code memory and the 64 KB of auxiliary RAM.
// A file of another version, or one whose length or checksum is wrong, is
// refused whole before anything of the host changes.
#include <cstdint>
#include <optional>
#include <string>

#include "sim/simulator_host.h"

namespace sim {

inline constexpr std::uint32_t kStateFileVersion = 1;

// Each returns what went wrong, as one line naming the file.
std::optional<std::string> SaveStateFile(const std::string& path, SimulatorHost& host);
std::optional<std::string> LoadStateFile(const std::string& path, SimulatorHost& host);

}  // namespace sim
