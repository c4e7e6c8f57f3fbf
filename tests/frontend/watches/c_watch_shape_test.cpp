// The format and count of a watch on a C variable, from the type chain and
// size its debug record gives.
#include "frontend/watches/c_watch_shape.h"

#include <gtest/gtest.h>

#include "frontend/watches/watch_item.h"

using namespace core;
using namespace frontend;

namespace {

struct ShapeCase {
  const char* type;
  std::uint32_t size;
  std::uint16_t format;
  int count;
};

class CWatchShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CWatchShapes, FollowTheType) {
  TCSymbol symbol;
  symbol.Type = GetParam().type;
  symbol.Size = GetParam().size;
  const TCWatchShape shape = CWatchShape(symbol);
  EXPECT_EQ(shape.Format, GetParam().format) << GetParam().type;
  EXPECT_EQ(shape.Count, GetParam().count) << GetParam().type;
}

INSTANTIATE_TEST_SUITE_P(
    Types, CWatchShapes,
    ::testing::Values(ShapeCase{"SC:U", 1, wfByteDec, 1}, ShapeCase{"SC:S", 1, wfByteDec, 1},
                      ShapeCase{"SI:U", 2, wfLowWordUnsigned, 1}, ShapeCase{"SI:S", 2, wfLowWordDec, 1},
                      ShapeCase{"SS:S", 2, wfLowWordDec, 1}, ShapeCase{"SL:S", 4, wfLowLongDec, 1},
                      ShapeCase{"SL:U", 4, wfLowLongUnsigned, 1},
                      ShapeCase{"DA4d,SC:U", 4, wfByteDec, 4}, ShapeCase{"DA6d,SI:U", 12, wfLowWordUnsigned, 6},
                      // xdata and code pointers take two bytes, data pointers one,
                      // generic ones three
                      ShapeCase{"DX,SC:U", 2, wfLowWordHex, 1}, ShapeCase{"DC,SC:U", 2, wfLowWordHex, 1},
                      ShapeCase{"DD,SC:U", 1, wfByteHex, 1}, ShapeCase{"DG,SC:U", 3, wfByteHex, 3},
                      ShapeCase{"SF:S", 4, wfByteHex, 4}, ShapeCase{"STpair:S", 5, wfByteHex, 5},
                      ShapeCase{"DA200d,SI:U", 400, wfLowWordUnsigned, 64},
                      ShapeCase{"DA0d,SC:U", 0, wfByteDec, 1}));

}  // namespace
