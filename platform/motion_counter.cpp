#include "platform/motion_counter.h"

namespace platform {

void MotionCounter::Observe(const MouseEvent& event) {
  if (last_) {
    counted_.x += (event.x - last_->x) * kMickeysPerColumn;
    counted_.y += (event.y - last_->y) * kMickeysPerRow;
  }
  last_ = event;
}

MotionCounter::Motion MotionCounter::Take() {
  const Motion motion = counted_;
  counted_ = Motion{};
  return motion;
}

}  // namespace platform
