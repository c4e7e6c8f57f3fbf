#include "mcs51/upper_case.h"

#include <gtest/gtest.h>

namespace mcs51 {
namespace {

TEST(UpperCaseTest, ChangesOnlyLatinLetters) {
  // 0A0h-0AFh are Cyrillic lower case in code page 866.
  EXPECT_EQ(UpperCase("mov a,@r0 \xA0\xAF"), "MOV A,@R0 \xA0\xAF");
}

}  // namespace
}  // namespace mcs51
