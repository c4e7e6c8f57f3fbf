// Listing lines from SDCC assembler listing lines: locations in code areas
// only, object bytes run together, sources from column 30 with tabs
// expanded, continuation lines left out.
#include <gtest/gtest.h>

#include "core/program/bit_labels.h"
#include "core/program/listings/sdcc_listing_reader.h"

using namespace core;

namespace {

// The module name and lines are copied out because the reader ends with this call.
std::vector<std::string> Read(const std::vector<std::string>& lines, std::string* module = nullptr) {
  core::TSdccListingReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  if (module) *module = reader.Result().ModuleName;
  std::vector<std::string> texts;
  for (const core::TListingLine& line : reader.Result().Lines) texts.push_back(line.Text);
  return texts;
}

// 11 marks and 18 blanks fill the 29 columns before the source.
std::string NonCode(const std::string& source) { return std::string(11, '=') + std::string(18, ' ') + source; }

// Four input lines give three results, as the second row of .ascii bytes is dropped and only the
// first seven bytes remain. The tab before mov runs to source column 8 and the one after it to
// column 16, which gives the blanks expected in the first text.
TEST(SdccListingReader, CodeLinesGetLocationAndBytesInTheListingColumns) {
  const std::vector<std::string> texts = Read({
      "      000062 AF 82            [24]  449 \tmov\tr7,dpl",
      "      000597 48 65 6C 6C 6F 2C 20   307 \t.ascii \"Hello\"",
      "             77 6F 72 6C 64 20 6F",
      "      00006A                        457 00103$:",
  });
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "0062 AF82                    " + std::string("        mov     r7,dpl"));
  EXPECT_EQ(texts[1].substr(0, 20), "0597 48656C6C6F2C20 ");
  EXPECT_EQ(texts[2], "006A" + std::string(25, ' ') + "00103$:");
}

// The current area decides whether a location counts as code, so the order of these lines matters.
// _ticks and __start__stack have locations but lie in data areas, and ar7 has only a value. The
// last two .area lines carry no attribute in brackets, yet SSEG must give non-code lines and HOME
// code lines.
TEST(SdccListingReader, DataAreasAndValuesGiveNonCodeLines) {
  const std::vector<std::string> texts = Read({
      "                                    325 \t.area DSEG    (DATA)",
      "      000008                        327 _ticks::",
      "                           000007   441 \tar7 = 0x07",
      "                                    384 \t.area CSEG    (CODE)",
      "      000081 E4               [12]  498 \tclr\ta",
      "                                    348 \t.area\tSSEG",
      "      000021                        349 __start__stack:",
      "                                    348 \t.area\tHOME",
      "      000000 02 00 06         [24]  399 \tljmp\t__sdcc_gsinit_startup",
  });
  ASSERT_EQ(texts.size(), 9u);
  EXPECT_EQ(texts[1], NonCode("_ticks::"));
  EXPECT_EQ(texts[2], NonCode("        ar7 = 0x07"));
  EXPECT_EQ(texts[4].substr(0, 7), "0081 E4");
  EXPECT_EQ(texts[6], NonCode("__start__stack:"));
  EXPECT_EQ(texts[8].substr(0, 11), "0000 020006");
}

// The reader starts out in the code state, so an instruction ahead of the first .area still gets
// its location and bytes.
TEST(SdccListingReader, CodeBeforeAnyAreaIsCode) {
  const std::vector<std::string> texts = Read({"      000000 22               [24]    1 \tret"});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].substr(0, 7), "0000 22");
}

// The name is put in upper case, and a .module inside a comment must not replace it.
TEST(SdccListingReader, ModuleNameFromTheModuleStatement) {
  std::string module;
  Read({"                                      5 \t.module blink", "                                      6 ; .module other"},
       &module);
  EXPECT_EQ(module, "BLINK");
}

// The listing has room for four address digits, so 01F00Ah is shown as F00A.
TEST(SdccListingReader, LocationsAboveSixteenBitsKeepTheirLowWord) {
  const std::vector<std::string> texts = Read({"      01F00A 22               [24]    1 \tret"});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].substr(0, 7), "F00A 22");
}

}  // namespace

namespace {

// Labels count while the current area has the BIT attribute, alone or in a list such as (REL,BIT).
// Colons and a trailing comment are not part of the name, .ds adds nothing, and _ticks is left out
// because DSEG is a data area. Placing then matches the label _led to the C symbol led.
TEST(BitLabels, AreTheLabelsOfTheBitAreas) {
  const std::vector<std::string> lines = {
      "                                    364 \t.area BSEG    (BIT)",
      "      000000                        366 _led::",
      "      000003                        367 _flag:",
      "                                    368 \t.area DSEG    (DATA)",
      "      000008                        327 _ticks::",
      "                                    369 \t.area\tBITS\t(REL,BIT)",
      "      000005                        370 _ready::  ; comment",
      "      000006                        371 \t.ds 1",
  };
  EXPECT_EQ(BitLabels(lines), (std::map<std::string, std::uint16_t>{{"_led", 0}, {"_flag", 3}, {"_ready", 5}}));
  TDebugRecords records;
  TDebugRecordReader reader;
  for (const char* record : {"S:G$led$0_0$0({1}SB0$1:U),H,0,0", "S:G$ticks$0_0$0({1}SC:U),E,0,0"})
    reader.TakeLine(record);
  records = std::move(reader.Result());
  PlaceBitVariables(BitLabels(lines), records);
  // Compared with an explicit 0, since bit address 0 is a real place and differs from having no
  // address.
  EXPECT_EQ(records.Symbols[0].Address, std::optional<std::uint16_t>(0));
  // ticks has no bit label, so it must stay without an address.
  EXPECT_FALSE(records.Symbols[1].Address);
}

}  // namespace
