#include "sim/peripherals/receive_line.h"

namespace sim {

void ReceiveLine::SetRate(std::uint32_t xtalHz, std::uint32_t baud) {
  xtalHz_ = xtalHz;
  baud_ = baud;
}

void ReceiveLine::Queue(std::span<const std::uint8_t> bytes, std::uint64_t now) {
  if (bytes.empty()) return;
  if (frames_.empty()) frameStart_ = ScaledTime(now);
  frames_.insert(frames_.end(), bytes.begin(), bytes.end());
}

void ReceiveLine::Hold(std::span<const std::uint8_t> bytes) {
  held_.insert(held_.end(), bytes.begin(), bytes.end());
}

void ReceiveLine::ReleaseHeld(std::uint64_t now) {
  if (held_.empty()) return;
  if (frames_.empty()) frameStart_ = ScaledTime(now);
  frames_.insert(frames_.end(), held_.begin(), held_.end());
  held_.clear();
}

void ReceiveLine::StartNextFrame(std::uint64_t scaledStart) {
  frames_.pop_front();
  frameStart_ = scaledStart;
}

bool ReceiveLine::Level(std::uint64_t cycle) {
  const std::uint64_t time = ScaledTime(cycle);
  const std::uint64_t frameLength = std::uint64_t{frameBits_} * xtalHz_;
  while (!frames_.empty() && time >= frameStart_ + frameLength)
    StartNextFrame(frameStart_ + frameLength);
  if (frames_.empty() || time < frameStart_) return true;
  const std::uint64_t bit = (time - frameStart_) / xtalHz_;
  if (bit == 0) return false;                       // start bit
  if (bit <= 8) return ((frames_.front() >> (bit - 1)) & 1) != 0;
  return true;                                      // ninth bit and stop bit
}

int ReceiveLine::TakeByte() {
  if (frames_.empty()) return -1;
  const std::uint8_t byte = frames_.front();
  frames_.pop_front();
  return byte;
}

void ReceiveLine::RestartAfterReset(std::uint64_t now) {
  Level(now);  // drops the frames that have passed
  if (!frames_.empty() && ScaledTime(now) > frameStart_) frames_.pop_front();
  frameStart_ = 0;
}

}  // namespace sim
