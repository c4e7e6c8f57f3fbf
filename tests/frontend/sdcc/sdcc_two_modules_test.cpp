// The readers on a second program, of two C modules, as SDCC builds it: an
// interrupt handler, a static function, a struct array, a long and a buffer
// in external RAM. Each module's relocated listing resolves against the hex
// file without a changed byte, every C line of a module lands on a code line
// of that module's listing, and every global the records place is offered
// under its C name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/program/debug_records.h"
#include "core/program/listings/address_resolver.h"
#include "frontend/listing_window/listing_file.h"
#include "core/program/symbols/c_symbol_entries.h"
#include "core/program/symbols/map_file_reader.h"
#include "mcs51/hex_text.h"
#include "platform/files/text_file_reader.h"
#include "tests/sim/sim_test_target.h"

using namespace core;
using namespace frontend;

namespace {

std::filesystem::path TickerBuild(const std::string& variant) {
  const char* binary = std::getenv("PROJECT_BINARY_DIR");
  return std::filesystem::path(binary ? binary : "build-test") / "sdcc_ticker" / variant;
}

class TwoModules : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir_ = TickerBuild(GetParam());
    if (!std::filesystem::exists(dir_ / "ticker.ihx")) GTEST_SKIP() << "SDCC did not build the program";
    platform::TextFileReader hex((dir_ / "ticker.ihx").string());
    std::string line;
    while (hex.ReadLine(line)) sim_.target.LoadHexLine(line);
    ASSERT_FALSE(ReadDebugRecords((dir_ / "ticker.cdb").string(), records_));
  }

  std::filesystem::path dir_;
  SimTestTarget sim_;
  TDebugRecords records_;
};

TEST_P(TwoModules, EachModulesListingMatchesCodeMemoryAndHoldsItsCLines) {
  for (const char* module : {"main", "timer"}) {
    SCOPED_TRACE(module);
    TListingFile source;
    ASSERT_FALSE(ReadListingFile((dir_ / (std::string(module) + ".rst")).string(), source));
    ASSERT_EQ(source.Format, TListingFormat::SdccRelocated);
    core::TListingText listing = ListingText(source);
    std::vector<std::string> before;
    for (const core::TListingLine& line : listing.Lines) before.push_back(line.Text);
    const core::TSymbolSet noSegments;
    core::ResolveAddresses(listing.Lines, noSegments, sim_.target);
    std::set<std::string> code;
    for (std::size_t n = 0; n < before.size(); ++n) {
      if (!listing.Lines[n].IsCode()) continue;
      EXPECT_EQ(listing.Lines[n].Text, before[n]);
      code.insert(before[n].substr(0, 4));
    }
    std::size_t lines = 0;
    for (const TCLine& line : records_.Lines) {
      if (line.File != std::string(module) + ".c") continue;
      ++lines;
      EXPECT_TRUE(code.count(mcs51::HexWordText(line.Address))) << "line " << line.Line;
    }
    EXPECT_GT(lines, 5u);
  }
}

TEST_P(TwoModules, FunctionsOfBothModulesHaveTheirRanges) {
  for (const char* name : {"main", "next_channel", "timer0_isr", "timer_start", "scaled"}) {
    const auto function = std::find_if(records_.Functions.begin(), records_.Functions.end(),
                                       [&](const TCFunction& f) { return f.Name == name; });
    ASSERT_NE(function, records_.Functions.end()) << name;
    ASSERT_TRUE(function->Start && function->End) << name;
    EXPECT_LT(*function->Start, *function->End) << name;
    EXPECT_EQ(FunctionAt(records_, *function->Start), &*function) << name;
  }
}

TEST_P(TwoModules, PlacedGlobalsAreOfferedByTheirCNames) {
  core::TMapSymbolSets sets;
  ASSERT_FALSE(core::ReadMapFile((dir_ / "ticker.map").string(), "", core::SfrBitNames(records_), sets));
  core::AddCSymbols(records_, sets);
  std::set<std::string> offered;
  for (const auto* set : {&sets.DataSymbols, &sets.XdataSymbols})
    for (const std::string& entry : *set) offered.insert(entry.substr(entry.find_last_of(' ') + 1));
  for (const char* name : {"ticks", "readings", "running", "log_buffer"}) EXPECT_TRUE(offered.count(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Models, TwoModules, ::testing::Values("small", "large"));

}  // namespace
