// Type chains of SDCC's debug records as C types.
#include "core/variables/c_type.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(CType, ChainsAsCWritesThem) {
  // The size is handed in beside the chain, as the record gives it, and parsedSize is what the
  // type must end up with. The two differ for the function alone: its record says 2, but the type
  // has size 0.
  struct Case {
    const char* chain;
    std::uint32_t size;
    const char* name;
    std::uint32_t parsedSize;
  };
  // A chain reads from the outside in, while C writes the pointed-to type first. "DC,DX,SI:S" is a
  // __code pointer to an __xdata pointer to int, so __code comes last in the name.
  const Case cases[] = {
      {"SC:U", 1, "unsigned char", 1},
      {"SC:S", 1, "char", 1},
      {"SI:S", 2, "int", 2},
      {"SS:U", 2, "unsigned short", 2},
      {"SL:S", 4, "long", 4},
      {"SF:S", 4, "float", 4},
      {"SB0$1:U", 1, "__bit", 1},
      {"SB2$3:U", 1, "unsigned int : 3", 1},
      {"STlimits:S", 4, "struct limits", 4},
      {"DA4d,SI:U", 8, "unsigned int [4]", 8},
      {"DA2d,DA3d,SC:U", 6, "unsigned char [2][3]", 6},
      {"DX,SC:U", 2, "__xdata unsigned char *", 2},
      {"DG,SC:U", 3, "unsigned char *", 3},
      {"DG,DG,SC:S", 3, "char **", 3},
      {"DC,DX,SI:S", 2, "__xdata int * __code *", 2},
      {"DD,SC:U", 1, "__data unsigned char *", 1},
      {"DF,SV:S", 2, "void ()", 0},
  };
  for (const Case& c : cases) {
    const std::optional<TCType> type = ParseTypeChain(c.chain, c.size);
    ASSERT_TRUE(type) << c.chain;
    EXPECT_EQ(CTypeName(*type), c.name) << c.chain;
    EXPECT_EQ(type->Size, c.parsedSize) << c.chain;
  }
}

TEST(CType, ArraysGiveTheirElementsTheirShareOfTheSize) {
  // The 9 bytes of the array are shared among its 3 elements, which gives 3 for each struct.
  const std::optional<TCType> readings = ParseTypeChain("DA3d,STreading:S", 9);
  ASSERT_TRUE(readings);
  EXPECT_EQ(readings->Length, 3u);
  EXPECT_EQ(readings->Inner->Size, 3u);
  EXPECT_EQ(readings->Inner->Tag, "reading");
  // What a pointer points to has no size in the pointer's record.
  const std::optional<TCType> pointer = ParseTypeChain("DX,STreading:S", 2);
  ASSERT_TRUE(pointer);
  EXPECT_EQ(pointer->Inner->Size, 0u);
}

TEST(CType, ChainsThatDoNotParse) {
  for (const char* chain : {"", "SC", "SC:X", "SQ:U", "DQ,SC:U", "DAxd,SC:U", "DA4,SC:U", "ST:S", "SB9$:U", "SB0$0:U",
                            "DA4d:U", ",SC:U"})
    EXPECT_FALSE(ParseTypeChain(chain, 1)) << chain;
}

}  // namespace
