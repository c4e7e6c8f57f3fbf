#pragma once
// The simulator's record of calls and interrupt entries not yet returned
// from: the instruction core adds a frame on ACALL, LCALL and every vectored
// interrupt, and drops frames on RET and RETI.
//
// Code that moves SP itself (a jump through PUSH and RET, a stack reset, a
// task switch) must not leave frames behind that no return will end. So a
// frame lives exactly as long as its return address can be on the stack:
// a return drops every frame whose SP lies above the SP it leaves, a call
// first drops every frame at or above the SP of its own frame, and Frames()
// leaves out frames above the current SP. The SPs of the frames kept rise
// strictly from the outermost, so there are never more than 256.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "target/call_frame.h"

namespace sim {

class ShadowCallStack {
 public:
  void Call(const CallFrame& frame) {
    DropAbove(static_cast<std::uint8_t>(frame.sp - 1));
    if (frame.sp == 0) depth_ = 0;  // SP wrapped: nothing below it
    frames_[depth_++] = frame;
  }
  // spAfter: SP once the return address was popped.
  void Return(std::uint8_t spAfter) { DropAbove(spAfter); }
  void Clear() { depth_ = 0; }
  // The frames kept, outermost first, and the stack made of such frames
  // again: for saving and restoring it (sim/state).
  std::vector<CallFrame> AllFrames() const { return {frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(depth_)}; }
  void Assign(const std::vector<CallFrame>& frames) {
    depth_ = std::min(frames.size(), frames_.size());
    std::copy_n(frames.begin(), depth_, frames_.begin());
  }

  // The frames whose return address lies at or below sp, outermost first.
  std::vector<CallFrame> Frames(std::uint8_t sp) const {
    std::vector<CallFrame> frames;
    for (std::size_t i = 0; i < depth_ && frames_[i].sp <= sp; ++i) frames.push_back(frames_[i]);
    return frames;
  }

 private:
  void DropAbove(std::uint8_t sp) {
    while (depth_ > 0 && frames_[depth_ - 1].sp > sp) --depth_;
  }

  std::array<CallFrame, 256> frames_{};
  std::size_t depth_ = 0;
};

}  // namespace sim
