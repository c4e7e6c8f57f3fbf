// Telling the listing formats apart by their text, whatever the file's name
// or letter case.
#include <gtest/gtest.h>

#include "core/program/sdcc_listing_lines.h"
#include "frontend/listing_window/listing_file_format.h"
#include "core/program/listings/sdcc_listing_reader.h"

using namespace core;
using namespace frontend;

namespace {

const std::string kRst1 = "                                      1 ;-------";
const std::string kRst2 = "      000062 AF 82            [24]  449 \tmov\tr7,dpl";
const std::string kLst2 = "      000000 02r00r00         [24]  399 \tljmp\t__sdcc_gsinit_startup";
const std::string kContinued = "             77 6F 72 6C 64 20 6F";

struct FormatCase {
  const char* what;
  std::vector<std::string> lines;
  TListingFormat format;
};

class ListingFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ListingFormats, AreToldFromContent) {
  EXPECT_EQ(DetectListingFormat(GetParam().lines), GetParam().format) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListingFormats,
    ::testing::Values(
        FormatCase{"intel header", {"title", "LOC  OBJ            LINE     SOURCE", "0000 02     1  LJMP X"},
                   TListingFormat::Intel},
        FormatCase{"intel header in lower case", {"loc  obj  line source"}, TListingFormat::Intel},
        FormatCase{"relocated", {kRst1, kRst2, kContinued, ""}, TListingFormat::SdccRelocated},
        FormatCase{"unrelocated", {kRst1, kLst2, kRst2}, TListingFormat::SdccUnrelocated},
        FormatCase{"c source", {"#include <8051.h>", "void main(void)", "{", "}"}, TListingFormat::Other},
        FormatCase{"mostly other text", {kRst1, "int a;", "int b;", "int c;"}, TListingFormat::Other},
        FormatCase{"empty", {}, TListingFormat::Other}));

struct LineCase {
  std::string line;
  bool numbered;
  bool marked;
};

class NumberedLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(NumberedLines, AreRecognisedByTheLineNumberField) {
  EXPECT_EQ(IsSdccListingLine(GetParam().line), GetParam().numbered) << GetParam().line;
  EXPECT_EQ(HasRelocationMarks(GetParam().line), GetParam().marked) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberedLines,
    ::testing::Values(LineCase{kRst1, true, false}, LineCase{kRst2, true, false}, LineCase{kLst2, true, true},
                      LineCase{kContinued, false, false},
                      LineCase{"                                    351", true, false},
                      LineCase{"                                    351x", false, false},
                      LineCase{"                                    3 1 ", false, false},
                      LineCase{"      000000 02s00            [24]  399 \tljmp\tx", true, true},
                      LineCase{"", false, false}));

}  // namespace
