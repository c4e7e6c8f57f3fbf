// The value text after a listing line, with and without history.
#include "frontend/listing_window/value_text.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/program/listings/operand_analyser.h"
#include "tests/frontend/listing/listing_rows.h"
#include "tests/sim/sim_test_target.h"

using namespace frontend;

namespace {

core::TListingLine AnalysedLine(const std::string& object, const std::string& source) {
  std::vector<core::TListingLine> lines;
  lines.emplace_back(ListingRow("0049", object, 48, source));
  core::AnalyseOperands(lines);
  return std::move(lines[0]);
}

struct ValueTextTest : ::testing::Test, SimTestTarget {};

TEST_F(ValueTextTest, WithoutHistoryEveryItemWithItsValue) {
  core::TListingLine line = AnalysedLine("8F31", "        MOV     TOTAL,R7");
  target.WriteInRam(0x5A, 0x31);
  target.WriteInRam(0x07, 0x07);
  line.Values = "old";
  BuildValueText(line, target, false);
  EXPECT_EQ(line.Values, "TOTAL=5A  R7=07  ");
}

TEST_F(ValueTextTest, HistoryCollectsTheWrittenOperandsNewestFirst) {
  core::TListingLine line = AnalysedLine("8F31", "        MOV     TOTAL,R7");
  BuildValueText(line, target, false);
  for (const std::uint8_t value : std::initializer_list<std::uint8_t>{0x11, 0x22, 0x33}) {
    target.WriteInRam(value, 0x31);
    BuildValueText(line, target, true);
  }
  EXPECT_EQ(line.Values, "\x0FTOTAL=33  \x0FTOTAL=22  \x0FTOTAL=11  TOTAL=00  R7=00  ");
}

TEST_F(ValueTextTest, HistoryStartsFromNothingAndStopsAt255Characters) {
  core::TListingLine line = AnalysedLine("0530", "        INC     TICKS");
  BuildValueText(line, target, true);
  EXPECT_EQ(line.Values, "\x0FTICKS=00  ");
  for (int i = 0; i < 40; ++i) BuildValueText(line, target, true);
  EXPECT_EQ(line.Values->size(), kMaxValueText);
  EXPECT_EQ(line.Values->substr(0, 11), "\x0FTICKS=00  ");
}

TEST_F(ValueTextTest, LinesWithoutItemsKeepTheirText) {
  core::TListingLine line = AnalysedLine("120100", "        LCALL   FILLBUF");
  ASSERT_FALSE(line.Operands);
  BuildValueText(line, target, true);
  BuildValueText(line, target, false);
  EXPECT_FALSE(line.Values);
}

}  // namespace
