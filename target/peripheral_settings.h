#pragma once
// How the simulator's on-chip peripherals are set up: the crystal, the rate
// of the serial line to the host, the external levels of port pins over
// time, and whether a run keeps to the crystal's real pace. Plain data, so
// that the programs, the option parser and the peripheral model share it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

// Pin level changes from a source that need not end, read one at a time as
// a run needs them.
class PinStimulus {
 public:
  virtual ~PinStimulus() = default;
  // The next change; none at the end or after an error.
  virtual std::optional<PinLevelChange> Next() = 0;
  // Empty while all is well, else what ended the stimulus.
  virtual const std::string& Error() const = 0;
};

struct PeripheralSettings {
  std::uint32_t xtalHz = kDefaultXtalHz;
  std::uint32_t baud = kDefaultBaud;
  std::vector<PinLevelChange> pins;  // in order of cycle
  // After pins; it goes on where it was across a reset.
  std::shared_ptr<PinStimulus> pinStream{};
  bool realtime = false;             // no faster than the crystal
};
