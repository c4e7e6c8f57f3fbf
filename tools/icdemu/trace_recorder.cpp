#include "tools/icdemu/trace_recorder.h"

#include "mcs51/bit_address.h"

namespace icdemu {

namespace {

// Sample bits of channels 1-4 and of their markers.
constexpr std::array<unsigned, 4> kLevelBits = {7, 5, 4, 6};
constexpr std::array<unsigned, 4> kMarkerBits = {3, 1, 0, 2};

void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

}  // namespace

std::uint8_t TraceRecorder::Levels(sim::SimulatorMemory& memory) const {
  std::uint8_t levels = 0;
  for (std::size_t channel = 0; channel < settings_.channels.size(); ++channel) {
    const mcs51::BitPlace place = mcs51::PlaceOfBit(settings_.channels[channel]);
    if ((memory.Direct(place.byte) & place.mask) != 0)
      levels |= static_cast<std::uint8_t>(1u << channel);
  }
  return levels;
}

std::uint16_t TraceRecorder::Sample(std::uint8_t levels, std::uint8_t markers,
                                    unsigned range) const {
  unsigned sample = range << 8;
  for (std::size_t channel = 0; channel < kLevelBits.size(); ++channel) {
    if ((levels >> channel & 1) != 0) sample |= 1u << kLevelBits[channel];
    if ((markers >> channel & 1) != 0) sample |= 1u << kMarkerBits[channel];
  }
  return static_cast<std::uint16_t>(sample);
}

void TraceRecorder::Record(std::uint16_t sample) {
  samples_[next_] = sample;
  next_ = (next_ + 1) % kSamples;
  if (sinceRead_ < kSamples) ++sinceRead_;
}

void TraceRecorder::AfterInstruction(sim::SimulatorMemory& memory, std::uint16_t instructionAddress,
                                     unsigned cycles, const CodeRanges& ranges) {
  const unsigned range = ranges.RangeOf(instructionAddress);
  counters_[range] += cycles;
  const std::uint8_t levels = Levels(memory);
  if (!primed_) {
    lastLevels_ = sampledLevels_ = levels;
    primed_ = true;
  }
  changed_ |= static_cast<std::uint8_t>(levels ^ lastLevels_);
  lastLevels_ = levels;
  cyclesSinceSample_ += cycles;
  while (cyclesSinceSample_ >= settings_.period) {
    cyclesSinceSample_ -= settings_.period;
    const auto markers = static_cast<std::uint8_t>(changed_ & ~(levels ^ sampledLevels_));
    Record(Sample(levels, markers, range));
    sampledLevels_ = levels;
    changed_ = 0;
  }
}

void TraceRecorder::ClearTrace() {
  samples_.fill(0);
  next_ = 0;
  sinceRead_ = 0;
  cyclesSinceSample_ = 0;
  primed_ = false;
  changed_ = 0;
}

std::vector<std::uint8_t> TraceRecorder::TakeTraceAnswer() {
  const bool overflow = sinceRead_ == kSamples;
  std::vector<std::uint8_t> answer;
  PutWord(answer, static_cast<std::uint16_t>(overflow ? next_ * 2 : sinceRead_ * 2));
  answer.push_back(overflow ? 1 : 0);
  for (std::size_t i = 0; i < sinceRead_; ++i)
    PutWord(answer, samples_[(next_ + kSamples - sinceRead_ + i) % kSamples]);
  sinceRead_ = 0;
  return answer;
}

std::vector<std::uint8_t> TraceRecorder::PerformAnswer() const {
  std::vector<std::uint8_t> answer;
  for (const std::uint32_t counter : counters_)
    for (unsigned shift = 0; shift < 32; shift += 8)
      answer.push_back(static_cast<std::uint8_t>(counter >> shift));
  return answer;
}

}  // namespace icdemu
