#include "platform/serial/receive_ring.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ReceiveRing, EmptyRingAnswersAtOnce) {
  ReceiveRing ring;
  std::uint8_t byte = 0x55;
  EXPECT_FALSE(ring.Take(byte));
  EXPECT_EQ(byte, 0x55);
}

TEST(ReceiveRing, HoldsTenTwentyFourBytesAndDropsTheNext) {
  ReceiveRing ring;
  for (unsigned i = 0; i < 1024; ++i) ASSERT_TRUE(ring.Put(static_cast<std::uint8_t>(i)));
  EXPECT_EQ(ring.FreeSpace(), 0u);
  EXPECT_FALSE(ring.Put(0xAA));
  std::uint8_t byte = 0;
  ASSERT_TRUE(ring.Take(byte));
  EXPECT_EQ(byte, 0x00);
  EXPECT_TRUE(ring.Put(0xBB));
  for (unsigned i = 1; i < 1024; ++i) {
    ASSERT_TRUE(ring.Take(byte));
    EXPECT_EQ(byte, static_cast<std::uint8_t>(i));
  }
  ASSERT_TRUE(ring.Take(byte));
  EXPECT_EQ(byte, 0xBB);
  EXPECT_TRUE(ring.Empty());
}

TEST(ReceiveRing, WrapsRoundItsPositions) {
  ReceiveRing ring;
  std::uint8_t byte = 0;
  for (unsigned i = 0; i < 5000; ++i) {
    ASSERT_TRUE(ring.Put(static_cast<std::uint8_t>(i)));
    ASSERT_TRUE(ring.Take(byte));
    ASSERT_EQ(byte, static_cast<std::uint8_t>(i));
  }
  EXPECT_EQ(ring.FreeSpace(), ReceiveRing::kCapacity);
}

}  // namespace
}  // namespace platform
