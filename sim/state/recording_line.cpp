/*
 * Passes blocks through while logging the non-empty ones, so idle polls add no entries; an empty
 * write still reaches the line.
 */
#include "sim/state/recording_line.h"

namespace sim {

std::vector<std::uint8_t> RecordingLine::ReadWaiting() {
  std::vector<std::uint8_t> bytes = line_.ReadWaiting();
  if (!bytes.empty()) received.push_back({instructions_, bytes});
  return bytes;
}

void RecordingLine::Write(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) sent.push_back({instructions_, {bytes.begin(), bytes.end()}});
  line_.Write(bytes);
}

}  // namespace sim
