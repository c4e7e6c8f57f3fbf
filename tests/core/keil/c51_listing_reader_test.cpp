/*
 * Gives ReadC51ListingLines listings from a fixture or written out in the test, and checks the two
 * parts of its result: C source lines with number, level and text, and assembly lines with offset,
 * object bytes and instruction. Each test reads its text afresh, so nothing carries over from one
 * to the next. The written-out texts begin with the heading of the part they exercise.
 */
#include "core/keil/c51_listing_reader.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/fixture_lines.h"

namespace {

using namespace keil;

TEST(C51Listing, ReadsSourceLinesWithTheirLevels) {
  const C51Listing listing = ReadC51ListingLines(ReadFixtureLines("tests/fixtures/core/keil/c51/with_code.lst"));
  EXPECT_EQ(listing.module, "DEMO");
  ASSERT_EQ(listing.source.size(), 7u);
  EXPECT_EQ(listing.source[0].number, 1u);
  EXPECT_EQ(listing.source[0].level, 0u);
  EXPECT_EQ(listing.source[0].text, "#include <reg51.h>");
  EXPECT_EQ(listing.source[4].level, 2u);
  EXPECT_EQ(listing.source[4].text, "    P1 = i;");
}

TEST(C51Listing, ReadsTheAssemblyPartOfTheCodeControl) {
  const C51Listing listing = ReadC51ListingLines(ReadFixtureLines("tests/fixtures/core/keil/c51/with_code.lst"));
  std::vector<std::string> located;
  std::vector<unsigned> marks;
  std::string function;
  for (const CAssemblyLine& line : listing.assembly) {
    // Offset, byte count and text in one string. The label ?C0001 shows as 2:0 because it takes no
    // bytes and shares offset 2 with the MOV after it; the three bytes of CJNE at 5 put RET at 8.
    if (line.offset) located.push_back(std::to_string(*line.offset) + ":" + std::to_string(line.object.size()) + ":" + line.text);
    if (line.sourceLine) marks.push_back(*line.sourceLine);
    if (!line.function.empty()) function = line.function;
  }
  EXPECT_EQ(function, "main");
  EXPECT_EQ(marks, (std::vector<unsigned>{2, 4, 5, 6, 7}));
  const std::vector<std::string> expected = {
      "0:1:CLR     A", "1:1:MOV     R7,A", "2:0:?C0001:", "2:2:MOV     P1,R7",
      "4:1:INC     R7", "5:3:CJNE    R7,#0AH,?C0001", "8:1:RET"};
  EXPECT_EQ(located, expected);
}

// The mark of an operand the linker fills in is no part of the instruction.
TEST(C51Listing, LeavesRelocationMarksOutOfTheInstruction) {
  const std::pair<const char*, const char*> cases[] = {
      {"000A 120000      R     LCALL   delay", "LCALL   delay"},
      {"0003 900000      E     MOV     DPTR,#buffer", "MOV     DPTR,#buffer"},
      {"0006 E4                CLR     A", "CLR     A"},
      {"0007 F5E0              MOV     ACC,A", "MOV     ACC,A"},
  };
  for (const auto& [line, text] : cases) {
    const C51Listing listing = ReadC51ListingLines({"ASSEMBLY LISTING OF GENERATED OBJECT CODE", line});
    ASSERT_EQ(listing.assembly.size(), 1u) << line;
    EXPECT_EQ(listing.assembly[0].text, text) << line;
  }
}

TEST(C51Listing, JoinsWrappedLinesAndSkipsPageTitles) {
  const std::vector<std::string> lines = {
      "line level    source",
      "",
      "  12   1        x = 1;   // a long comment that the compiler wra",
      "             -pped",
      "\fC51 COMPILER V9.60.0.0   DEMO         PAGE 2",
      "  13   1        y = 2;",
      "1234567",
      "MODULE INFORMATION:   STATIC OVERLAYABLE",
      "  14   1      after the source part",
  };
  const C51Listing listing = ReadC51ListingLines(lines);
  ASSERT_EQ(listing.source.size(), 2u);
  EXPECT_EQ(listing.source[0].text, "  x = 1;   // a long comment that the compiler wrapped");
  EXPECT_EQ(listing.source[1].number, 13u);
}

}  // namespace
