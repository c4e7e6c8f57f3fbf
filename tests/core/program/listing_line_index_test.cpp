// The line index of an assembler listing as the debugger resolves it, on
// the real Tiny BASIC listing (the shared real-data folder; skipped when it
// is absent): every code line is found at its address and gives it back.
#include <gtest/gtest.h>

#include <map>

#include "core/program/line_index.h"
#include "core/program/listing_line_places.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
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

}  // namespace
