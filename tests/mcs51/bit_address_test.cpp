#include "mcs51/bit_address.h"

#include <gtest/gtest.h>

namespace mcs51 {
namespace {

TEST(PlaceOfBit, RamBitsLieIn20hTo2FhAndSfrBitsInTheByteOfTheirRow) {
  struct Case {
    std::uint8_t bit;
    std::uint8_t byte;
    std::uint8_t mask;
  };
  const Case cases[] = {
      {0x00, 0x20, 0x01}, {0x07, 0x20, 0x80}, {0x08, 0x21, 0x01}, {0x3B, 0x27, 0x08},
      {0x7F, 0x2F, 0x80}, {0x80, 0x80, 0x01}, {0x91, 0x90, 0x02}, {0xD7, 0xD0, 0x80},
      {0xE5, 0xE0, 0x20}, {0xFF, 0xF8, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bit " << std::hex << unsigned{c.bit});
    const BitPlace place = PlaceOfBit(c.bit);
    EXPECT_EQ(place.byte, c.byte);
    EXPECT_EQ(place.mask, c.mask);
    EXPECT_EQ(IsSfrBit(c.bit), c.bit >= 0x80);
  }
}

TEST(PlaceOfBit, EveryBitOfAByteIsOneMaskOfIt) {
  for (unsigned row = 0; row < 0x100; row += 8) {
    unsigned masks = 0;
    for (unsigned n = 0; n < 8; ++n) {
      const BitPlace place = PlaceOfBit(static_cast<std::uint8_t>(row + n));
      EXPECT_EQ(place.byte, PlaceOfBit(static_cast<std::uint8_t>(row)).byte);
      EXPECT_EQ(place.mask, 1u << n);
      masks |= place.mask;
    }
    EXPECT_EQ(masks, 0xFFu) << "row " << row;
  }
}

}  // namespace
}  // namespace mcs51
