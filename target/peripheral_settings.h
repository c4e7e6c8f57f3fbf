#pragma once
// How the simulator's on-chip peripherals are set up: the crystal, the rate
// of the serial line to the host, the external levels of port pins over
// time, and whether a run keeps to the crystal's real pace. Plain data, so
// that the programs, the option parser and the peripheral model share it.
#include <cstddef>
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
// a run needs them. The changes it has served are kept, so that a run gone
// back in its history is served them again from where it was.
class PinStimulus {
 public:
  virtual ~PinStimulus() = default;
  // The next change; none at the end or after an error.
  virtual std::optional<PinLevelChange> Next() = 0;
  // Where Next stands: the count of changes it has served, less those a
  // Rewind gave back.
  virtual std::size_t Served() const = 0;
  // Next goes on from a place Served gave, serving the changes after it
  // again as they came the first time.
  virtual void Rewind(std::size_t served) = 0;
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
