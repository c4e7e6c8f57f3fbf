// A C51 listing with its assembly part as a module listing: each C line,
// then its instructions at the addresses the records' C lines give their
// function.
#include "core/program/listings/keil_code_listing.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/fixture_lines.h"

namespace {

TEST(KeilCodeListing, CLinesWithTheirInstructionsAtTheirAddresses) {
  const std::vector<std::string> lines = ReadFixtureLines("tests/fixtures/core/keil/c51/with_code.lst");
  core::TDebugRecords records;
  records.Lines = {{"demo.c", 2, 0x0100}, {"demo.c", 4, 0x0100}, {"demo.c", 5, 0x0102},
                   {"demo.c", 6, 0x0104}, {"demo.c", 7, 0x0108}};
  const auto shown = core::KeilCodeListing(lines, records);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->ModuleName, "DEMO");
  std::vector<std::string> texts;
  for (const core::TListingLine& line : shown->Lines) texts.push_back(line.Text);
  const std::string source(29, ' ');
  const std::vector<std::string> expected = {
      source + "   1  #include <reg51.h>",
      source + "   2  void main(void) {",
      source + "      ; FUNCTION main (BEGIN)",
      source + "   3    unsigned char i;",
      source + "   4    for (i = 0; i < 10; i++) {",
      "0100 E4                            CLR     A",
      "0101 FF                            MOV     R7,A",
      "0102                               ?C0001:",
      source + "   5      P1 = i;",
      "0102 8F90                          MOV     P1,R7",
      source + "   6    }",
      "0104 0F                            INC     R7",
      "0105 BF0AFA                        CJNE    R7,#0AH,?C0001",
      source + "   7  }",
      "0108 22                            RET",
      source + "      ; FUNCTION main (END)",
  };

  EXPECT_EQ(texts, expected);
}

// Without the assembly part, or without records of the module's C lines,
// there is no such listing (the C source is shown instead, or nothing).
TEST(KeilCodeListing, NoneWithoutAssemblyOrRecords) {
  core::TDebugRecords records;
  records.Lines = {{"demo.c", 4, 0x0100}};
  std::vector<std::string> lines = ReadFixtureLines("tests/fixtures/core/keil/c51/with_code.lst");
  EXPECT_FALSE(core::KeilCodeListing(lines, {}));
  lines.resize(16);  // the source part alone
  EXPECT_FALSE(core::KeilCodeListing(lines, records));
}

}  // namespace
