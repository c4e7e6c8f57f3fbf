#include "platform/motion_counter.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

MouseEvent At(int x, int y) {
  MouseEvent event;
  event.x = x;
  event.y = y;
  return event;
}

TEST(MotionCounter, CountsMickeysSinceTheLastRead) {
  MotionCounter counter;
  counter.Observe(At(10, 10));  // the first position only sets the start
  EXPECT_EQ(counter.Take().x, 0);
  counter.Observe(At(12, 11));
  counter.Observe(At(13, 14));
  const MotionCounter::Motion motion = counter.Take();
  EXPECT_EQ(motion.x, 3 * 8);
  EXPECT_EQ(motion.y, 4 * 16);
  counter.Observe(At(6, 14));
  const MotionCounter::Motion back = counter.Take();
  EXPECT_EQ(back.x, -7 * 8);
  EXPECT_EQ(back.y, 0);
  EXPECT_EQ(counter.Take().x, 0) << "read counters start again from 0";
}

}  // namespace
}  // namespace platform
