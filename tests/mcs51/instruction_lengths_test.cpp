// Which instructions may send the program elsewhere than to the next one.
#include "mcs51/instruction_lengths.h"

#include <gtest/gtest.h>

namespace {

TEST(TransfersControl, JumpsBranchesCallsAndReturnsOnly) {
  const std::uint8_t transfers[] = {0x01, 0x11, 0xE1, 0xF1, 0x02, 0x12, 0x80, 0x73, 0x22, 0x32, 0x40, 0x50,
                                    0x60, 0x70, 0x20, 0x30, 0x10, 0xB4, 0xB5, 0xB6, 0xBF, 0xD5, 0xD8, 0xDF};
  for (const std::uint8_t opcode : transfers) EXPECT_TRUE(mcs51::TransfersControl(opcode)) << int{opcode};
  const std::uint8_t straight[] = {0x00, 0x04, 0x0F, 0x75, 0x85, 0x90, 0xA3, 0xB3, 0xC0, 0xD0, 0xD4, 0xE0, 0xF0,
                                   0xA5, 0x83, 0x93};
  for (const std::uint8_t opcode : straight) EXPECT_FALSE(mcs51::TransfersControl(opcode)) << int{opcode};
}

}  // namespace
