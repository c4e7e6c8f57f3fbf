/*
 * Checks that KeilCListing takes the source lines out of a C51 listing and labels them with the
 * file name found in the debug records, and that it gives nothing when either input does not fit.
 */
#include "core/program/listings/keil_c_listing.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/fixture_lines.h"

namespace {

TEST(KeilCListing, ShowsTheSourceUnderTheRecordsNameOfTheModulesFile) {
  const std::vector<std::string> lines = ReadFixtureLines("tests/fixtures/core/keil/c51/with_code.lst");
  core::TDebugRecords records;
  records.Lines = {{"other.c", 3, 0x0100}, {"Demo.c", 4, 0x0200}};
  const auto shown = core::KeilCListing(lines, records);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->RecordedName, "Demo.c");
  // Lines counts from zero, so index 4 is the fifth source line.
  ASSERT_EQ(shown->Lines.size(), 7u);
  EXPECT_EQ(shown->Lines[4], "    P1 = i;");
  // Records of other modules only, or no C51 listing: nothing to show.
  records.Lines.pop_back();
  EXPECT_FALSE(core::KeilCListing(lines, records));
  core::TDebugRecords demo;
  demo.Lines = {{"demo.c", 1, 0}};
  EXPECT_FALSE(core::KeilCListing({"just text"}, demo));
}

}  // namespace
