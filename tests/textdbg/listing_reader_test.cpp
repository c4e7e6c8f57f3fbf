#include "textdbg/plm_listing_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "listing_text.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace textdbg::testing;

const TextLines kSource = {Source(1, "T: DO;"), Source(2, "A = 1;"), Source(3, "END T;")};

std::vector<std::string> KeptTableLines(const TextLines& body) {
  ModuleTables tables;
  ReadListing(Listing(kSource, body), tables);
  EXPECT_EQ(tables.LineCount, 3);
  return {tables.ListingLines.begin() + tables.LineCount, tables.ListingLines.end()};
}

TEST(ReadListing, FixtureKeepsTheSourceAndEveryEntryWithReferencesAcrossPageBreaks) {
  ModuleTables tables;
  ReadListingFile("tests/fixtures/textdbg/SAMPLE.LST", tables);
  EXPECT_EQ(tables.LineCount, 31);
  EXPECT_EQ(tables.Line(1), "   1   1      SAM$PLE: DO;");
  // Twelve entries with their reference lines; SAMPLE, UNUSED and WASTE have
  // none, and nothing after the table is kept.
  ASSERT_EQ(tables.ListingEnd, 31 + 24);
  EXPECT_THAT(tables.Line(32), HasSubstr("ADDONE"));
  EXPECT_THAT(tables.Line(46), HasSubstr("LO . . ."));
  EXPECT_THAT(tables.Line(55), HasSubstr("15*  23*  23"));
}

TEST(ReadListing, EntryWithoutReferencesBeforeAnotherEntryIsDropped) {
  EXPECT_THAT(KeptTableLines({Entry("A", "BYTE"), Entry("B", "BYTE"), References("2*")}),
              ElementsAre(HasSubstr("B . ."), References("2*")));
}

TEST(ReadListing, PageBreakInsideTheTableIsSkipped) {
  const TextLines body = {Entry("A", "BYTE"),
                          References("2*"),
                          "\fPL/M-51 COMPILER    TEST                     PAGE   2",
                          "",
                          "",
                          "   DEFN  ADDR   SIZE  NAME, ATTRIBUTES, AND REFERENCES",
                          "  -----  -----  -----  --------------------------------",
                          "",
                          References("3"),
                          Entry("B", "WORD"),
                          References("2")};
  EXPECT_THAT(KeptTableLines(body),
              ElementsAre(HasSubstr("A . ."), References("2*"), References("3"), HasSubstr("B . ."),
                          References("2")));
}

TEST(ReadListing, PageBreakWithoutRepeatedHeaderIsSkippedToo) {
  const TextLines body = {Entry("A", "BYTE"), "\fPL/M-51 COMPILER    TEST", "", "",
                          References("2")};
  EXPECT_THAT(KeptTableLines(body), ElementsAre(HasSubstr("A . ."), References("2")));
}

TEST(ReadListing, ShortLineAfterARunOfDroppedEntriesEndsTheTable) {
  ModuleTables tables;
  TextLines listing = Listing(
      kSource, {Entry("A", "BYTE"), References("2"), Entry("B", "BYTE"), Entry("C", "BYTE")});
  listing.push_back(References("99"));
  ReadListing(listing, tables);
  EXPECT_EQ(tables.ListingEnd, tables.LineCount + 2);
}

TEST(ReadListing, ParameterWithOneReferenceIsBlankedOut) {
  EXPECT_THAT(KeptTableLines({Entry("P", "BYTE PARAMETER"), References("7"),
                              Entry("Q", "BYTE PARAMETER"), References("7 8")}),
              ElementsAre(" ", " ", HasSubstr("Q . ."), References("7 8")));
}

TEST(ReadListing, LongLinesAreCutAt96Characters) {
  ModuleTables tables;
  ReadListing(Listing({Source(1, "T: DO; " + std::string(200, 'X'))}, {}), tables);
  EXPECT_EQ(tables.Line(1).size(), 96u);
}

struct FailureCase {
  const char* name;
  TextLines listing;
  const char* message;
};

class ReadListingFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadListingFailure, EndsWithItsMessage) {
  ModuleTables tables;
  try {
    ReadListing(GetParam().listing, tables);
    FAIL() << "no termination";
  } catch (const Termination& termination) {
    EXPECT_EQ(termination.ExitCode(), 1);
    EXPECT_EQ(termination.Message(), GetParam().message);
  }
}

TextLines TooLong() {
  TextLines source;
  for (int i = 1; i <= 631; ++i) source.push_back(Source(i, "A = 1;"));
  return Listing(source, {});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadListingFailure,
    ::testing::Values(FailureCase{"NoStatementOne",
                                  {"PL/M-51 COMPILER", "  12 A = 1;"},
                                  "Listing file ends before its statement 1."},
                      FailureCase{"NoCrossReference",
                                  {Source(1, "T: DO;"), Source(2, "END T;")},
                                  "Listing file has no CROSS-REFERENCE LISTING."},
                      FailureCase{"NoColumnHeader",
                                  {Source(1, "T: DO;"), "CROSS-REFERENCE LISTING", ""},
                                  "Listing file ends before the header of its cross-reference."},
                      FailureCase{"TooManyLines", TooLong(),
                                  "Too many strings in the listing! Must be 630."}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Every line read takes an element, the line that ends each part included:
// the table's title, and the short line that ends the table (Listing() puts
// an empty one after the body). An entry that is dropped held its element
// until the next line came.
TEST(ReadListing, LimitCountsTheLineThatEndsEachPart) {
  struct Case {
    const char* what;
    int sourceLines;
    TextLines body;  // none: the file ends after the table's column header
    int listingEnd;  // 0: too many lines
  };
  const TextLines kept = {Entry("A", "BYTE"), References("2*")};
  const TextLines keptThenDropped = {Entry("A", "BYTE"), References("2*"), Entry("B", "BYTE")};
  const Case cases[] = {
      {"629 lines kept, the end line in the last element", 627, kept, 629},
      {"630 lines kept leave no element for the end line", 628, kept, 0},
      {"the table's title in the last element", 629, {}, 629},
      {"630 source lines leave none for the title", 630, {}, 0},
      {"an entry dropped at the end, the end line in the last element", 626, keptThenDropped, 628},
      {"an entry dropped at the end in the last element", 627, keptThenDropped, 0},
  };
  for (const Case& row : cases) {
    TextLines source;
    for (int i = 1; i <= row.sourceLines; ++i) source.push_back(Source(i, "A = 1;"));
    TextLines listing = Listing(source, row.body);
    if (row.body.empty()) listing.resize(listing.size() - 2);
    ModuleTables tables;
    try {
      ReadListing(listing, tables);
      EXPECT_EQ(tables.ListingEnd, row.listingEnd) << row.what;
    } catch (const Termination& termination) {
      EXPECT_EQ(row.listingEnd, 0) << row.what;
      EXPECT_EQ(termination.Message(), "Too many strings in the listing! Must be 630.") << row.what;
    }
  }
}

TEST(ReadListingFile, MissingFileIsAnOpenError) {
  ModuleTables tables;
  try {
    ReadListingFile("tests/fixtures/textdbg/NOSUCH.LST", tables);
    FAIL() << "no termination";
  } catch (const Termination& termination) {
    EXPECT_EQ(termination.Message(), "Open Error of Listing file");
  }
}

}  // namespace
}  // namespace textdbg
