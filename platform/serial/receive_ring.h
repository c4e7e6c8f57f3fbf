#pragma once
// The receive ring of the serial line: 1025 positions, of which at most 1024
// hold unread bytes (one stays free so that full and empty differ). The
// filling side writes only head_, the reading side only tail_.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class ReceiveRing {
 public:
  static constexpr std::size_t kPositions = 1025;
  static constexpr std::size_t kCapacity = kPositions - 1;

  // False when the ring is full: the byte is lost.
  bool Put(std::uint8_t byte) {
    const std::size_t next = Advance(head_);
    if (next == tail_) return false;
    slots_[head_] = byte;
    head_ = next;
    return true;
  }
  // False at once when the ring is empty.
  bool Take(std::uint8_t& byte) {
    if (head_ == tail_) return false;
    byte = slots_[tail_];
    tail_ = Advance(tail_);
    return true;
  }
  bool Empty() const { return head_ == tail_; }
  std::size_t FreeSpace() const { return kCapacity - (head_ + kPositions - tail_) % kPositions; }
  void Clear() { head_ = tail_ = 0; }

 private:
  static std::size_t Advance(std::size_t position) { return (position + 1) % kPositions; }

  std::array<std::uint8_t, kPositions> slots_{};
  std::size_t head_ = 0;  // written next
  std::size_t tail_ = 0;  // read next
};

}  // namespace platform
