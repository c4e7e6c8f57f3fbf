#include "mcs51/hex_text.h"

#include <gtest/gtest.h>

namespace mcs51 {
namespace {

TEST(HexConversions, ReadWellFormedAndMalformedTexts) {
  EXPECT_EQ(HexWord("1A2F"), 0x1A2F);
  EXPECT_EQ(HexWord("1a2f"), 0x3A4F);  // lower case is not a hex digit here
  EXPECT_EQ(HexByte("FF"), 255);
  EXPECT_EQ(HexByte("G0"), 0);
  EXPECT_EQ(HexDigitValue('a'), 42);
  EXPECT_EQ(HexDigitValue(' '), 0xE9);
  EXPECT_EQ(HexDigitValue('9'), 9);
}

TEST(HexConversions, WriteUpperCaseDigits) {
  EXPECT_EQ(HexWordText(0), "0000");
  EXPECT_EQ(HexByteText(10), "0A");
  EXPECT_EQ(HexWordText(0xBEEF), "BEEF");
  EXPECT_EQ(HexDigitChar(15), 'F');
  for (unsigned v = 0; v < 0x10000; v += 0x0101)
    EXPECT_EQ(HexWord(HexWordText(static_cast<std::uint16_t>(v))), v);
}

}  // namespace
}  // namespace mcs51
