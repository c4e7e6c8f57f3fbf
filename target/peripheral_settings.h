#pragma once
// How the simulator's on-chip peripherals are set up: the crystal, the rate
// of the serial line to the host, the external levels of port pins over
// time, and whether a run keeps to the crystal's real pace. Plain data, so
// that the programs, the option parser and the peripheral model share it.
#include <cstdint>
#include <vector>

inline constexpr std::uint32_t kDefaultXtalHz = 11'059'200;
inline constexpr std::uint32_t kDefaultBaud = 9600;

// From machine cycle `cycle` on, pin `bit` of port `port` (0-3) is driven
// to `level` from outside.
struct PinLevelChange {
  std::uint64_t cycle = 0;
  std::uint8_t port = 0;
  std::uint8_t bit = 0;
  bool level = true;
};

struct PeripheralSettings {
  std::uint32_t xtalHz = kDefaultXtalHz;
  std::uint32_t baud = kDefaultBaud;
  std::vector<PinLevelChange> pins;  // in order of cycle
  bool realtime = false;             // no faster than the crystal
};
