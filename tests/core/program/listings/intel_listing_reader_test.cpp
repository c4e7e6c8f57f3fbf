/*
 * Feeds listing lines to the reader one at a time and checks which of them it keeps as code lines
 * and which module name it finds. Read and Texts turn this into a plain comparison of strings. The
 * last test goes through ReadListing instead, which opens a file itself.
 */
#include "core/program/listings/intel_listing_reader.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/listing_rows.h"


namespace {

core::TListingText Read(const std::vector<std::string>& lines) {
  core::TListingReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  // Result gives a reference to the listing inside the reader, which ends with this function, so
  // the content is moved out.
  return std::move(reader.Result());
}

std::vector<std::string> Texts(const core::TListingText& listing) {
  std::vector<std::string> texts;
  for (const core::TListingLine& line : listing.Lines) texts.push_back(line.Text);
  return texts;
}

// Page headings and repeated column headers are kept once the code part has begun, but the header
// that opens it is not, and neither are empty lines. The summary closes the part until another
// header opens it.
TEST(ListingReader, KeepsTheLinesBetweenTheFirstHeaderAndTheRegisterBankSummary) {
  const std::string first = ListingRow("0000", "020039", 2, "POWER:  JMP     START");
  const std::string second = ListingRow("0003", "E4", 3, "        CLR     A");
  const std::vector<std::string> file = {
      "\fMCS-51 MACRO ASSEMBLER    TESTER         PAGE    1",
      "0000 020039  a line before the header is not code",
      "LOC  OBJ            LINE     SOURCE",
      "",
      first,
      "\fMCS-51 MACRO ASSEMBLER    TESTER         PAGE    2",
      "LOC  OBJ            LINE     SOURCE",
      second,
      "REGISTER BANK(S) USED: 0",
      "0006 E4      after the summary",
      "Loc  Obj   a second header (case does not matter) starts the code part again",
      "0009 E4",
  };
  EXPECT_EQ(Texts(Read(file)),
            (std::vector<std::string>{first, "\fMCS-51 MACRO ASSEMBLER    TESTER         PAGE    2",
                                      "LOC  OBJ            LINE     SOURCE", second, "0009 E4"}));
}

// The name is found without a column header before it. It is converted to upper case and cut to 79
// characters, and it stays empty when no valid statement is seen.
TEST(ListingReader, TakesTheModuleNameFromANameStatementOutsideComments) {
  struct Case {
    const char* what;
    std::string line;
    std::string module;
  };
  const Case cases[] = {
      {"statement", ListingRow("", "", 1, "        NAME    main"), "MAIN"},
      {"statement from the source column", ListingRow("", "", 1, "NAME process_a"), "PROCESS_A"},
      {"one column further left", ListingRow("", "", 1, "NAME X").substr(1), ""},
      {"statement with a comment", ListingRow("", "", 1, "        NAME    Blink   ; the module"), "BLINK"},
      {"inside a comment", ListingRow("", "", 1, "; NAME    OTHER"), ""},
      {"comment before the name", ListingRow("", "", 1, " ;NAME X"), ""},
      {"before the source column", "  NAME TITLE", ""},
      {"long name", ListingRow("", "", 1, " NAME " + std::string(90, 'M')), std::string(79, 'M')},
      {"no name after it", ListingRow("", "", 1, " NAME ;"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read({c.line}).ModuleName, c.module);
  }
}

// ReadListing gives a value that tests true on failure, hence ASSERT_FALSE for the file that
// opens. The relative path needs the directory above tests as working directory.
TEST(ListingReader, ReadsAListingFileByItsDosName) {
  core::TListingText listing;
  ASSERT_FALSE(core::ReadListing("tests/fixtures/frontend/MCS51_OPCODES.LST", listing));
  EXPECT_EQ(listing.Lines.size(), 335u);  // every instruction line of the fixture
  EXPECT_TRUE(core::ReadListing("tests/fixtures/frontend/no-such.lst", listing));
}

}  // namespace
