// Struct types of SDCC's debug records.
#include "core/variables/c_struct.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// The three members lie at offsets 0, 1 and 3. The size is where the last one ends: the array at 3
// takes 8 bytes, so 3 + 8 = 11.
TEST(CStruct, MembersWithTheirOffsetsAndTypes) {
  const std::optional<TCStruct> limits = ParseStructRecord(
      "Ffw$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0)({1}S:S$max$0_0$0({2}SI:S),Z,0,0)"
      "({3}S:S$log$0_0$0({8}DA4d,SI:U),Z,0,0)]");
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->Tag, "limits");
  ASSERT_EQ(limits->Members.size(), 3u);
  EXPECT_EQ(limits->Members[1].Name, "max");
  EXPECT_EQ(limits->Members[1].Offset, 1u);
  EXPECT_EQ(CTypeName(limits->Members[1].Type), "int");
  EXPECT_EQ(CTypeName(limits->Members[2].Type), "unsigned int [4]");
  EXPECT_EQ(limits->Size(), 11u);
}

// Each text breaks the record in one place, such as a missing closing bracket, an offset that is
// no number or an unknown type letter.
TEST(CStruct, DamagedRecordsGiveNone) {
  for (const char* record : {"", "Ffw$limits", "Ffw$[]", "Ffw$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0)",
                             "Ffw$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0]", "Ffw$limits[({x}S:S$min$0_0$0({1}SC:U))]",
                             "Ffw$limits[({0}S:S$min$0_0$0({1}SQ:U),Z,0,0)]", "Ffw$limits[(({0}))]"})
    EXPECT_FALSE(ParseStructRecord(record)) << record;
  // Empty brackets after a tag are still a struct, one without members, unlike the missing tag
  // refused above.
  const std::optional<TCStruct> empty = ParseStructRecord("Ffw$none[]");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Members.empty());
}

}  // namespace
