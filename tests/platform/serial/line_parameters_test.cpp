#include "platform/serial/line_parameters.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ParameterCase {
  unsigned baud;
  char parity;
  unsigned dataBits;
  unsigned stopBits;
  std::uint8_t expected;
};

TEST(LineParameterByte, FollowsTheBiosTable) {
  const ParameterCase cases[] = {
      {9600, 'x', 8, 2, 0xE7},  // what icddbg asks for
      {110, 'E', 7, 1, 0x1A},  {150, 'e', 8, 1, 0x3B},
      {300, 'O', 8, 2, 0x4F},  {2400, 'o', 7, 2, 0xAE},
      {4800, 'N', 8, 1, 0xC3}, {19200, 'x', 8, 1, 0xE3},  // an unknown rate gets 9600's code
      {1200, 'x', 5, 3, 0x83},  // other word lengths are 8 bits, other stop counts 1
  };
  for (const ParameterCase& c : cases) {
    EXPECT_EQ(LineParameterByte(c.baud, c.parity, c.dataBits, c.stopBits), c.expected)
        << c.baud << " " << c.parity << " " << c.dataBits << " " << c.stopBits;
  }
}

TEST(LineParameterByte, DecodesBackToTheLineSettings) {
  const LineSettings icd = DecodeLineParameterByte(0xE7);
  EXPECT_EQ(icd.baud, 9600u);
  EXPECT_EQ(icd.parity, LineSettings::Parity::None);
  EXPECT_EQ(icd.dataBits, 8u);
  EXPECT_EQ(icd.stopBits, 2u);
  const LineSettings slow = DecodeLineParameterByte(0x1A);
  EXPECT_EQ(slow.baud, 110u);
  EXPECT_EQ(slow.parity, LineSettings::Parity::Even);
  EXPECT_EQ(slow.dataBits, 7u);
  EXPECT_EQ(slow.stopBits, 1u);
  EXPECT_EQ(DecodeLineParameterByte(0x4F).parity, LineSettings::Parity::Odd);
}

}  // namespace
}  // namespace platform
