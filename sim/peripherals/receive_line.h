#pragma once
// The serial line from the host into the chip's RXD pin, as a waveform in
// machine cycles: each byte is a frame at the line's rate (start bit, the
// data bits LSB first, the ninth bit 1 in the 9-bit modes, stop bit), the
// next frame right after the last. Bytes queued while the line is idle
// start at once. Bytes can also be held back until the chip's receiver is
// first enabled.
#include <cstdint>
#include <deque>
#include <span>

namespace sim {

class ReceiveLine {
 public:
  void SetRate(std::uint32_t xtalHz, std::uint32_t baud);
  // Frames of 10 bits, or 11 in the 9-bit serial modes.
  void SetFrameBits(unsigned bits) { frameBits_ = bits; }

  void Queue(std::span<const std::uint8_t> bytes, std::uint64_t now);
  void Hold(std::span<const std::uint8_t> bytes);
  void ReleaseHeld(std::uint64_t now);

  // The line's level in machine cycle `cycle`; cycles must not go back.
  bool Level(std::uint64_t cycle);
  // The next whole byte, taken off the line (the shift-register mode reads
  // bytes rather than a waveform); -1 when none is waiting.
  int TakeByte();
  bool Idle() const { return frames_.empty(); }
  std::size_t Waiting() const { return frames_.size() + held_.size(); }
  // The chip is reset and its clock starts again at cycle 0. The host still
  // has its bytes: a frame already partly on the line is lost with the
  // chip's state, the ones not yet begun follow from cycle 0, and held
  // bytes stay held.
  void RestartAfterReset(std::uint64_t now);
  // Every field, for saving and restoring the line (sim/state).
  template <class Visit>
  void VisitState(Visit& visit) {
    visit(xtalHz_), visit(baud_), visit(frameBits_), visit(frames_), visit(held_), visit(frameStart_);
  }

 private:
  // Time is kept in oscillator periods times the baud rate, so that bit
  // boundaries fall on exact integers.
  std::uint64_t ScaledTime(std::uint64_t cycle) const { return cycle * 12 * baud_; }
  void StartNextFrame(std::uint64_t scaledStart);

  std::uint32_t xtalHz_ = 11'059'200;
  std::uint32_t baud_ = 9600;
  unsigned frameBits_ = 10;
  std::deque<std::uint8_t> frames_;  // the front one is on the line
  std::deque<std::uint8_t> held_;
  std::uint64_t frameStart_ = 0;     // scaled time of the front frame's start bit
};

}  // namespace sim
