// The line index of an assembler listing as the debugger resolves it, on
// the real Tiny BASIC listing (the shared real-data folder; skipped when it
// is absent): every code line is found at its address and gives it back.
#include <gtest/gtest.h>

#include <map>

#include "core/program/line_index.h"
#include "core/program/listing_line_places.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/listings/listing_routines.h"
#include "target/target.h"
#include "tests/frontend/listing/fixture_lines.h"

using namespace core;

namespace {

TEST(ListingLineIndex, TheTinyBasicListingBothWays) {
  const std::optional<std::string> shared = RealDataDir();
  if (!shared) GTEST_SKIP() << "no real-data folder";
  core::TListingText listing;
  ASSERT_FALSE(core::ReadListing(*shared + "/intel-asm51-tinybasic/TB51.LST", listing));
  TTarget target{TargetHost{}};
  core::ResolveAddresses(listing.Lines, core::TSymbolSet{}, target);
  const TLineIndex index(ResolvedListingPlaces("TB51.LST", listing.Lines, [](const core::TListingLine& line) {
    return std::string_view(line.Text);
  }));

  std::map<std::uint16_t, int> firstLineAt;
  for (std::size_t n = 0; n < listing.Lines.size(); ++n) {
    const std::optional<std::uint16_t> address = ResolvedLineAddress(listing.Lines[n].Text);
    if (!address) continue;
    const int line = static_cast<int>(n) + 1;
    firstLineAt.emplace(*address, line);
    EXPECT_EQ(index.AddressesOf("TB51.LST", line), std::vector<std::uint16_t>{*address}) << line;
  }
  ASSERT_GT(firstLineAt.size(), 1000u);
  EXPECT_EQ(index.LineStarts().Count(), firstLineAt.size());
  for (const auto& [address, line] : firstLineAt) {
    const TSourceLine* shown = index.LineStartingAt(address);
    ASSERT_NE(shown, nullptr) << address;
    EXPECT_EQ(shown->Line, line) << address;
  }
  // The reset vector's jump, not the ORG before it, which begins no code.
  const TSourceLine* reset = index.LineStartingAt(0x0000);
  ASSERT_NE(reset, nullptr);
  EXPECT_NE(listing.Lines[static_cast<std::size_t>(reset->Line) - 1].Text.find("S_INIT"), std::string::npos);
  EXPECT_EQ(index.LineStartingAt(0xFFFF), nullptr);
}

TEST(ListingLineIndex, TheTinyBasicRoutinesAreItsCalledLabels) {
  const std::optional<std::string> shared = RealDataDir();
  if (!shared) GTEST_SKIP() << "no real-data folder";
  core::TListingText listing;
  ASSERT_FALSE(core::ReadListing(*shared + "/intel-asm51-tinybasic/TB51.LST", listing));
  // The listing is absolute: its own addresses and object bytes are those of the program.
  const std::vector<TCFunction> routines = ListingRoutines(listing.Lines);
  const TLineIndex index(ResolvedListingPlaces("TB51.LST", listing.Lines, [](const core::TListingLine& line) {
    return std::string_view(line.Text);
  }), routines);
  struct Case {
    std::uint16_t address;
    const char* routine;  // nullptr: in no routine
  };
  const Case cases[] = {
      {0x0714, "RAM_INIT"},  // labelled on a line of its own, called by LCALL
      {0x00EB, "STROUT"},    // labelled on its first instruction
      {0x00EC, "STROUT"},
      {0x0000, nullptr},     // the reset vector's jump comes before every routine
  };
  for (const Case& c : cases) {
    const TCFunction* function = index.FunctionAt(c.address);
    if (c.routine == nullptr) {
      EXPECT_EQ(function, nullptr) << c.address;
      continue;
    }
    ASSERT_NE(function, nullptr) << c.address;
    EXPECT_EQ(function->Name, c.routine) << c.address;
  }
  for (std::size_t n = 1; n < routines.size(); ++n) {
    EXPECT_LT(*routines[n - 1].Start, *routines[n].Start);
    EXPECT_EQ(*routines[n - 1].End + 1, *routines[n].Start);
  }
}

TEST(ListingLineIndex, OnlyCalledLabelsBeginRoutines) {
  // LCALL 0010h, ACALL 0018h (page 0), and a label no call names.
  const std::pair<const char*, const char*> rows[] = {
      {"0000 120010", "        LCALL   FIRST"}, {"0003 80FE", "LOOP:   SJMP    LOOP"},
      {"0005 1118", "        ACALL   SECOND"}, {"=", "FIRST:"},
      {"0010 22", "        RET"},            {"0018 22", "SECOND: RET"},
  };
  std::vector<TListingLine> lines;
  for (const auto& [columns, source] : rows) {
    std::string text = columns;
    text.resize(29, ' ');  // the source from column 30
    lines.emplace_back(text + source);
  }
  const std::vector<TCFunction> routines = ListingRoutines(lines);
  ASSERT_EQ(routines.size(), 2u);
  EXPECT_EQ(routines[0].Name, "FIRST");
  EXPECT_EQ(routines[0].Start, std::optional<std::uint16_t>(0x0010));
  EXPECT_EQ(routines[0].End, std::optional<std::uint16_t>(0x0017));
  EXPECT_EQ(routines[1].Name, "SECOND");
  EXPECT_EQ(routines[1].End, std::optional<std::uint16_t>(0x0018));
}

}  // namespace
