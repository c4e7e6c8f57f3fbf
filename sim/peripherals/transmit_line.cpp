#include "sim/peripherals/transmit_line.h"

namespace sim {

void TransmitLine::SetRate(std::uint32_t xtalHz, std::uint32_t baud) {
  xtalHz_ = xtalHz;
  baud_ = baud;
}

void TransmitLine::StartFrame(std::uint64_t scaledTime) {
  inFrame_ = true;
  frameStart_ = scaledTime;
  bitsOfFrame_ = frameBits_;
  nextBit_ = 0;
  data_ = 0;
}

// Takes the samples that fall before scaledTime, at the level the line has
// held since its last change.
void TransmitLine::SampleBefore(std::uint64_t scaledTime) {
  while (inFrame_) {
    const std::uint64_t sampleAt = frameStart_ + nextBit_ * std::uint64_t{xtalHz_} + xtalHz_ / 2;
    if (sampleAt >= scaledTime) return;
    const unsigned bit = nextBit_++;
    if (bit == 0 && level_) {
      inFrame_ = false;  // a glitch, not a start bit
    } else if (bit >= 1 && bit <= 8) {
      if (level_) data_ = static_cast<std::uint16_t>(data_ | 1u << (bit - 1));
    } else if (bit + 1 >= bitsOfFrame_) {
      decoded_.push_back(static_cast<std::uint8_t>(data_));
      inFrame_ = false;
      // A line still low after the stop bit starts the next frame at once.
      if (!level_) StartFrame(sampleAt);
    }
  }
}

void TransmitLine::Drive(std::uint64_t cycle, bool level) {
  const std::uint64_t time = ScaledTime(cycle);
  SampleBefore(time);
  if (!inFrame_ && level_ && !level) StartFrame(time);
  level_ = level;
}

void TransmitLine::Flush(std::uint64_t cycle, std::vector<std::uint8_t>& bytes) {
  SampleBefore(ScaledTime(cycle) + 1);
  bytes.insert(bytes.end(), decoded_.begin(), decoded_.end());
  decoded_.clear();
}

void TransmitLine::FinishFrameAt(std::uint64_t cycle) {
  SampleBefore(ScaledTime(cycle) + 1);
  if (inFrame_ && level_) SampleBefore(frameStart_ + bitsOfFrame_ * std::uint64_t{xtalHz_});
}

void TransmitLine::FinishFrame(std::uint64_t cycle, std::vector<std::uint8_t>& bytes) {
  FinishFrameAt(cycle);
  Flush(cycle, bytes);
}

void TransmitLine::Deliver(std::uint64_t cycle, std::uint8_t byte) {
  FinishFrameAt(cycle);
  decoded_.push_back(byte);
}

void TransmitLine::Clear() {
  level_ = true;
  inFrame_ = false;
  nextBit_ = 0;
  data_ = 0;
  decoded_.clear();
}

}  // namespace sim
