#include "core/keil/a51_listing_reader.h"

#include <gtest/gtest.h>

#include "core/keil/a51_placement.h"
#include "core/keil/link_map_reader.h"
#include "tests/frontend/listing/fixture_lines.h"

namespace {

using namespace keil;

const char* const kFixture = "tests/fixtures/core/keil/a51/relocated.lst";

// A listing line: location and object (columns 1-18), the line number
// right-aligned in columns 19-24, the source from column 30.
std::string Listed(std::string head, unsigned number, const std::string& source) {
  head.resize(18, ' ');
  std::string digits = std::to_string(number);
  return head + std::string(6 - digits.size(), ' ') + digits + "     " + source;
}

TEST(A51Listing, ReadsTheColumnsOfEachLine) {
  const A51Listing listing = ReadA51ListingLines(ReadFixtureLines(kFixture));
  EXPECT_EQ(listing.module, "demo");  // the NAME statement's, not the title's
  struct Expected {
    std::size_t index;
    std::optional<std::uint16_t> location;
    std::size_t objectBytes;
    char relocation;
    unsigned nesting;
    std::optional<unsigned> sourceLine;
    bool selectsSegment;
  };
  const Expected expected[] = {
      {1, std::nullopt, 0, ' ', 0, 1, false},   // the include
      {2, std::nullopt, 0, ' ', 1, std::nullopt, false},  // an EQU value in the included file
      {4, std::nullopt, 0, ' ', 0, 1, false},   // the include's end: its line still
      {7, std::nullopt, 0, ' ', 0, 4, true},    // RSEG: the module's own line 4
      {8, 0x0000, 2, 'F', 0, 5, false},
      {9, 0x0002, 3, 'F', 0, 6, false},
      {11, std::nullopt, 0, ' ', 0, std::nullopt, false},  // not assembled
      {13, std::nullopt, 0, ' ', 0, 10, false},  // END: counts the lines not listed
  };
  ASSERT_EQ(listing.lines.size(), 16u);  // a page title and blank lines too
  for (const Expected& e : expected) {
    const A51Line& line = listing.lines[e.index];
    SCOPED_TRACE(line.text);
    EXPECT_EQ(line.location, e.location);
    EXPECT_EQ(line.object.size(), e.objectBytes);
    EXPECT_EQ(line.relocation, e.relocation);
    EXPECT_EQ(line.nesting, e.nesting);
    EXPECT_EQ(line.sourceLine, e.sourceLine);
    EXPECT_EQ(line.selectsSegment, e.selectsSegment);
  }
  EXPECT_EQ(listing.lines[8].object, (std::vector<std::uint8_t>{0xE5, 0x00}));
  EXPECT_EQ(listing.lines[8].source, "start:  MOV A, counter");
}

TEST(A51Listing, TakesAWrappedRestForTheLineBefore) {
  const std::string full = Listed("0000 00", 1, "NOP" + std::string(88, ' ') + "; a");
  ASSERT_EQ(full.size(), 123u);
  const std::vector<std::string> lines = {
      "LOC  OBJ            LINE     SOURCE", full, std::string(29, ' ') + "comment's rest",
      std::string(29, ' ') + "NOP"};
  const A51Listing listing = ReadA51ListingLines(lines);
  ASSERT_EQ(listing.lines.size(), 3u);
  EXPECT_TRUE(listing.lines[1].continuation);
  EXPECT_FALSE(listing.lines[2].continuation);  // after a short line: not assembled
}

// The map's segment symbol says where the whole segment begins (0700h);
// the module's LINE# record, where its part does.
TEST(A51Placement, PlacesRelocatableCodeWhereTheModulesLineRecordsPutIt) {
  const std::vector<std::string> lines = ReadFixtureLines(kFixture);
  const A51Listing listing = ReadA51ListingLines(lines);
  const LinkMap map = ReadLinkMapLines(lines);
  const Module* module = map.FindModule(listing.module);
  ASSERT_NE(module, nullptr);
  const auto placed = PlaceA51Lines(listing, *module);
  ASSERT_EQ(placed.size(), listing.lines.size());
  EXPECT_EQ(placed[8], 0x0800);
  EXPECT_EQ(placed[9], 0x0802);
  EXPECT_EQ(placed[7], std::nullopt);
  // Without its line records the segment symbol places the code.
  Module withoutLines = *module;
  withoutLines.lines.clear();
  EXPECT_EQ(PlaceA51Lines(listing, withoutLines)[8], 0x0700);
  // Without either the code has no address.
  EXPECT_EQ(PlaceA51Lines(listing, Module{})[8], std::nullopt);
}

TEST(A51Placement, KeepsAbsoluteCodeAndPlacesNoData) {
  const std::vector<std::string> lines = {
      "LOC  OBJ            LINE     SOURCE",
      Listed("0000 020100", 1, "        LJMP 100H"),
      Listed("----", 2, "        DSEG AT 30H"),
      Listed("0030", 3, "v:      DS 1"),
      Listed("----", 4, "        CSEG AT 100H"),
      Listed("0100 E4", 5, "        CLR A"),
  };
  const auto placed = PlaceA51Lines(ReadA51ListingLines(lines), Module{});
  EXPECT_EQ(placed, (std::vector<std::optional<std::uint16_t>>{0x0000, std::nullopt, std::nullopt, std::nullopt, 0x0100}));
}

}  // namespace
