#pragma once
// The host's receiver on the chip's TXD pin: it reads the waveform at the
// line's rate as a terminal's UART does, sampling each bit in its middle
// from the falling edge of a start bit on, so bytes arrive whole when the
// chip sends at the line's rate and garbled when it does not.
#include <cstdint>
#include <vector>

namespace sim {

class TransmitLine {
 public:
  void SetRate(std::uint32_t xtalHz, std::uint32_t baud);
  // Frames of 10 bits, or 11 in the 9-bit serial modes.
  void SetFrameBits(unsigned bits) { frameBits_ = bits; }

  // TXD is at `level` from machine cycle `cycle` on; cycles must not go back.
  void Drive(std::uint64_t cycle, bool level);
  // Decodes what the line carried up to `cycle` and appends the bytes whose
  // stop bit has been sampled.
  void Flush(std::uint64_t cycle, std::vector<std::uint8_t>& bytes);
  // Also the frame in progress, read to its end as if the line stayed at
  // its level, for a line that stays high from now on.
  void FinishFrame(std::uint64_t cycle, std::vector<std::uint8_t>& bytes);
  // Forgets the frame in progress: the chip never finished it.
  void DropFrame() { inFrame_ = false; }
  // A byte that reached the host at `cycle` by another way than TXD's
  // frames (the shift register of mode 0): after the frames that ended on
  // the line before it.
  void Deliver(std::uint64_t cycle, std::uint8_t byte);
  void Clear();
  // Every field, for saving and restoring the line (sim/state).
  template <class Visit>
  void VisitState(Visit& visit) {
    visit(xtalHz_), visit(baud_), visit(frameBits_), visit(level_), visit(inFrame_), visit(frameStart_);
    visit(nextBit_), visit(bitsOfFrame_), visit(data_), visit(decoded_);
  }

 private:
  std::uint64_t ScaledTime(std::uint64_t cycle) const { return cycle * 12 * baud_; }
  void SampleBefore(std::uint64_t scaledTime);
  void FinishFrameAt(std::uint64_t cycle);
  void StartFrame(std::uint64_t scaledTime);

  std::uint32_t xtalHz_ = 11'059'200;
  std::uint32_t baud_ = 9600;
  unsigned frameBits_ = 10;
  bool level_ = true;
  bool inFrame_ = false;
  std::uint64_t frameStart_ = 0;  // scaled time of the start bit's falling edge
  unsigned nextBit_ = 0;
  unsigned bitsOfFrame_ = 10;  // as it was when the frame began
  std::uint16_t data_ = 0;
  std::vector<std::uint8_t> decoded_;
};

}  // namespace sim
