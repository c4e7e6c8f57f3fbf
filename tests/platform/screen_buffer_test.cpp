#include "platform/screen_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenBufferTest, ClipsWritesAndKeepsContentOnResize) {
  platform::ScreenBuffer screen(4, 2);
  screen.WriteText(2, 0, "abc", 0x1F);
  EXPECT_EQ(screen.RowText(0), "  ab");
  EXPECT_EQ(screen.At(3, 0).attr, 0x1F);
  EXPECT_EQ(screen.At(9, 9), platform::Cell{});
  screen.Resize(6, 3);
  EXPECT_EQ(screen.RowText(0), "  ab  ");
  EXPECT_EQ(screen.Height(), 3);
}

}  // namespace
