// The readers on the example as SDCC builds it: the relocated listings
// resolve against the code memory the hex file fills without a changed
// byte, the C-line and function records land on code lines, the operands
// the listing names decode to the addresses the map gives the symbols, and
// the map's symbols agree with the debug records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/program/bit_labels.h"
#include "core/program/debug_records.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/operand_analyser.h"
#include "frontend/listing_window/listing_file.h"
#include "core/program/symbols/c_symbol_entries.h"
#include "core/program/symbols/map_file_reader.h"
#include "mcs51/hex_text.h"
#include "platform/files/text_file_reader.h"
#include "tests/frontend/sdcc/sdcc_build.h"
#include "tests/sim/sim_test_target.h"

using namespace core;
using namespace frontend;

namespace {

class SdccOutputs : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent(GetParam())) GTEST_SKIP() << "SDCC did not build the example";
    dir_ = SdccBuildDirectory(GetParam());
    platform::TextFileReader hex((dir_ / "blink.ihx").string());
    std::string line;
    while (hex.ReadLine(line)) sim_.target.LoadHexLine(line);
    ASSERT_FALSE(ReadDebugRecords((dir_ / "blink.cdb").string(), records_));
  }

  core::TListingText Listing(const char* name) {
    TListingFile source;
    EXPECT_FALSE(ReadListingFile((dir_ / name).string(), source));
    EXPECT_EQ(source.Format, core::TListingFormat::SdccRelocated);
    return ListingText(source);
  }

  core::TMapSymbolSets Symbols(const std::set<std::string>& sfrBits = {}) {
    core::TMapSymbolSets sets;
    EXPECT_FALSE(core::ReadMapFile((dir_ / "blink.map").string(), "", sfrBits, sets));
    return sets;
  }

  const TCSymbol& Global(const std::string& name) {
    const auto found = std::find_if(records_.Symbols.begin(), records_.Symbols.end(),
                                    [&](const TCSymbol& s) { return s.Scope == 'G' && s.Name == name; });
    EXPECT_NE(found, records_.Symbols.end()) << name;
    return *found;
  }

  std::filesystem::path dir_;
  SimTestTarget sim_;
  TDebugRecords records_;
};

std::set<std::string> CodeAddresses(const std::vector<core::TListingLine>& lines) {
  std::set<std::string> addresses;
  for (const core::TListingLine& line : lines)
    if (line.IsCode()) addresses.insert(line.Text.substr(0, 4));
  return addresses;
}

bool Contains(const core::TSymbolSet& set, const std::string& entry) {
  return std::any_of(set.begin(), set.end(), [&](const std::string& item) { return item == entry; });
}

TEST_P(SdccOutputs, RelocatedListingsMatchCodeMemoryByteForByte) {
  for (const char* name : {"blink.rst", "pulse.rst"}) {
    core::TListingText listing = Listing(name);
    ASSERT_FALSE(listing.Lines.empty()) << name;
    std::vector<std::string> before;
    for (const core::TListingLine& line : listing.Lines) before.push_back(line.Text);
    const core::TSymbolSet noSegments;
    core::ResolveAddresses(listing.Lines, noSegments, sim_.target);
    std::size_t withBytes = 0;
    for (std::size_t n = 0; n < before.size(); ++n) {
      if (!listing.Lines[n].IsCode()) continue;
      EXPECT_EQ(listing.Lines[n].Text, before[n]) << name;
      withBytes += before[n][5] != ' ';
    }
    EXPECT_GT(withBytes, 3u) << name;
  }
}

TEST_P(SdccOutputs, ModuleNamesComeFromTheModuleStatements) {
  EXPECT_EQ(Listing("blink.rst").ModuleName, "BLINK");
  EXPECT_EQ(Listing("pulse.rst").ModuleName, "PULSE");
}

TEST_P(SdccOutputs, EveryCLineAndFunctionStartIsACodeLine) {
  const std::set<std::string> code = CodeAddresses(Listing("blink.rst").Lines);
  ASSERT_GT(records_.Lines.size(), 10u);
  for (const TCLine& line : records_.Lines) {
    EXPECT_EQ(line.File, "blink.c");
    EXPECT_TRUE(code.count(mcs51::HexWordText(line.Address))) << "line " << line.Line;
  }
  for (const char* name : {"main", "wait"}) {
    const auto function = std::find_if(records_.Functions.begin(), records_.Functions.end(),
                                       [&](const TCFunction& f) { return f.Name == name; });
    ASSERT_NE(function, records_.Functions.end());
    ASSERT_TRUE(function->Start && function->End) << name;
    EXPECT_LT(*function->Start, *function->End);
    EXPECT_TRUE(code.count(mcs51::HexWordText(*function->Start))) << name;
    EXPECT_EQ(FunctionAt(records_, *function->Start), &*function);
  }
}

TEST_P(SdccOutputs, DataAreasGiveNoCodeLines) {
  const core::TListingText listing = Listing("blink.rst");
  for (const core::TListingLine& line : listing.Lines) {
    if (line.Text.find("_ticks::") != std::string::npos || line.Text.find(".ds ") != std::string::npos) {
      EXPECT_FALSE(line.IsCode()) << line.Text;
    }
  }
}

TEST_P(SdccOutputs, NamedOperandsDecodeToTheMapsAddresses) {
  core::TListingText listing = Listing("blink.rst");
  core::AnalyseOperands(listing.Lines);
  const TCSymbol& total = Global("total");
  ASSERT_TRUE(total.Address);
  std::size_t seen = 0;
  for (const core::TListingLine& line : listing.Lines) {
    if (!line.Operands) continue;
    for (const core::TOperandItem& item : *line.Operands) {
      if (item.Name == "_total=" || item.Name == "(_total + 1)=") {
        // In the large model total lies in external RAM, reached through DPTR.
        EXPECT_EQ(item.Addr, *total.Address + (item.Name[0] == '(' ? 1 : 0)) << line.Text;
        ++seen;
      }
      if (item.Name == "_ticks=") {
        EXPECT_EQ(item.Addr, *Global("ticks").Address) << line.Text;
      }
    }
  }
  if (std::string(GetParam()) == "small") {
    EXPECT_GE(seen, 3u);
  }
}

TEST_P(SdccOutputs, MapSymbolsAgreeWithTheDebugRecords) {
  core::TMapSymbolSets sets = Symbols(core::SfrBitNames(records_));
  core::AddCSymbols(records_, sets);
  const TCSymbol& total = Global("total");
  const bool large = std::string(GetParam()) == "large";
  EXPECT_EQ(total.Space, large ? 'F' : 'E');
  const std::string totalEntry = std::string(large ? "X:" : "D:") + mcs51::HexWordText(*total.Address) + "H   _total";
  EXPECT_TRUE(Contains(large ? sets.XdataSymbols : sets.DataSymbols, totalEntry)) << totalEntry;
  const std::string cTotal = std::string(large ? "X:" : "D:") + mcs51::HexWordText(*total.Address) + "H   total";
  EXPECT_TRUE(Contains(large ? sets.XdataSymbols : sets.DataSymbols, cTotal)) << cTotal;
  // The bit variable has its place from the listing's bit area.
  TListingFile rst;
  ASSERT_FALSE(ReadListingFile((dir_ / "blink.rst").string(), rst));
  PlaceBitVariables(BitLabels(rst.Lines), records_);
  core::TMapSymbolSets withBits;
  core::AddCSymbols(records_, withBits);
  EXPECT_TRUE(Contains(withBits.BitSymbols, "B:0020H.0 led"));
  EXPECT_TRUE(Contains(sets.SfrSymbols, "D:0090H   _P1"));
  EXPECT_TRUE(Contains(sets.SfrBitSymbols, "B:0090H.0 _P1_0"));
  EXPECT_FALSE(Contains(sets.SfrSymbols, "D:0090H   _P1_0"));
  EXPECT_TRUE(std::any_of(sets.CodeSegments.begin(), sets.CodeSegments.end(),
                          [](const std::string& entry) { return entry.find(" CSEG") != std::string::npos; }));
  for (const auto* set : {&sets.DataSymbols, &sets.XdataSymbols, &sets.SfrSymbols})
    for (const std::string& entry : *set) EXPECT_EQ(entry.find('$'), std::string::npos) << entry;
}

TEST_P(SdccOutputs, RecordsGiveTypesSpacesAndPlaces) {
  EXPECT_EQ(Global("ticks").Type, "SC:U");
  EXPECT_EQ(Global("ticks").Size, 1u);
  EXPECT_EQ(Global("total").Type, "SI:U");
  EXPECT_EQ(Global("history").Type, "DA4d,SC:U");
  EXPECT_EQ(Global("history").Size, 4u);
  EXPECT_EQ(Global("led").Space, 'H');
  EXPECT_EQ(Global("P1_0").Space, 'J');
  const auto count = std::find_if(records_.Symbols.begin(), records_.Symbols.end(),
                                  [](const TCSymbol& s) { return s.Scope == 'L' && s.Name == "count"; });
  if (std::string(GetParam()) == "large") {
    // Reentrant functions get records of their locals: here registers.
    ASSERT_NE(count, records_.Symbols.end());
    EXPECT_FALSE(count->OnStack);
    EXPECT_EQ(count->Owner, "blink.wait");
    EXPECT_EQ(count->Registers, std::vector<std::string>{"r7"});
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SdccOutputs, ::testing::Values("small", "large"));

}  // namespace
