// A Keil map gives an assembler listing's window what an RL51 map does: the
// listing's lines resolve to the addresses the program runs at, a
// module's part of a segment the modules share included.
#include "core/program/symbols/keil_map_symbols.h"

#include <gtest/gtest.h>

#include <map>

#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/symbols/map_file_reader.h"
#include "target/program_file.h"
#include "tests/frontend/listing/fixture_lines.h"
#include "tests/sim/sim_test_target.h"

namespace {


// The resolved address of each line, by the source text after the label.
std::map<std::string, std::string> AddressesOf(const std::vector<core::TListingLine>& lines) {
  std::map<std::string, std::string> addresses;
  for (const core::TListingLine& line : lines)
    if (line.IsCode() && line.Text.size() > 29) addresses.emplace(line.Text.substr(29), line.Text.substr(0, 4));
  return addresses;
}

struct Case {
  std::string set;
  std::string program;
  std::string map;
  std::string listing;
  std::string module;  // as the listing reader gives it
  std::string line;     // the source columns of one line
  std::string address;  // where it runs
};

TEST(KeilMapSymbols, ListingLinesResolveWhereTheProgramRunsThem) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const Case cases[] = {
      {"keil-bl51-at89c4051", "Test_89C4051.hex", "Test_89C4051.M51", "STARTUP.LST", "C_STARTUP",
       "                CLR     A", "0005"},
      {"keil-bl51-at89c4051", "Test_89C4051", "Test_89C4051.M51", "STARTUP.LST", "C_STARTUP",
       "?C_STARTUP:     LJMP    STARTUP1", "0000"},
      // The second module's part of _CODE: the map's segment symbol says 0800h.
      {"keil-bl51-a51-scheduler", "new", "new.m51", "process_b.lst", "PROCESS_B",
       "        run_b:", "0837"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing + " " + c.line);
    const std::string set = *dir + "/" + c.set + "/";
    SimTestTarget sim;
    ASSERT_FALSE(LoadProgramFile(sim.target, set + c.program));
    core::TListingText listing;
    ASSERT_FALSE(core::ReadListing(set + c.listing, listing));
    EXPECT_EQ(listing.ModuleName, c.module);
    core::TMapSymbolSets sets;
    ASSERT_FALSE(core::ReadMapFile(set + c.map, listing.ModuleName, {}, sets, listing.Lines));
    core::ResolveAddresses(listing.Lines, sets.CodeSegments, sim.target);
    const auto addresses = AddressesOf(listing.Lines);
    std::string found;
    for (const auto& [text, address] : addresses)
      if (text.rfind(c.line, 0) == 0) found = address;
    EXPECT_EQ(found, c.address);
  }
}

}  // namespace
