// The readers on real assembler listings and linker maps from public 8051
// projects (the shared real-data folder; skipped when it is absent): form
// feeds and page titles, repeated column headers, wrapped source lines,
// include marks, macro calls, CR LF and LF line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/symbols/link_map_reader.h"
#include "core/program/listings/operand_analyser.h"
#include "frontend/listing/value_entry.h"
#include "tests/frontend/listing/fixture_lines.h"
#include "tests/sim/sim_test_target.h"

using namespace frontend;

namespace {

namespace fs = std::filesystem;

core::TListingText ReadListingFile(const fs::path& path) {
  core::TListingText listing;
  EXPECT_FALSE(core::ReadListing(path.string(), listing));
  return listing;
}

bool IsResolvedForm(const std::string& text) {
  if (text.empty() || text.find_first_not_of('=') >= std::min<std::size_t>(text.size(), 11)) return true;
  if (text.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
        std::islower(static_cast<unsigned char>(text[i])))
      return false;
  return true;
}

// The value text as the listing view builds it: name, value, one more blank.
std::string ValueText(std::vector<core::TOperandItem>& items, TTarget& target) {
  std::string text;
  for (core::TOperandItem& item : items) text += item.Name + item.ValueText(target) + ' ';
  return text;
}

struct Checked {
  std::size_t codeLines = 0;
  std::size_t unchangedCodeLines = 0;
  std::size_t linesWithItems = 0;
};

// Resolution and analysis keep each line's length and form, and the value
// text built for every line's items is accepted back unchanged.
Checked ResolveAndCheck(const fs::path& path, const core::TSymbolSet& segments, TTarget& target) {
  core::TListingText listing = ReadListingFile(path);
  std::vector<std::string> original;
  for (const core::TListingLine& line : listing.Lines) original.push_back(line.Text);
  core::ResolveAddresses(listing.Lines, segments, target);
  core::AnalyseOperands(listing.Lines);
  Checked checked;
  for (std::size_t i = 0; i < listing.Lines.size(); ++i) {
    core::TListingLine& line = listing.Lines[i];
    SCOPED_TRACE(original[i]);
    EXPECT_EQ(line.Text.size(), original[i].size());
    EXPECT_TRUE(IsResolvedForm(line.Text)) << line.Text;
    if (!line.IsCode()) continue;
    ++checked.codeLines;
    checked.unchangedCodeLines += line.Text == original[i];
    if (!line.Operands) continue;
    ++checked.linesWithItems;
    const std::string values = ValueText(*line.Operands, target);
    EXPECT_TRUE(ApplyValues(*line.Operands, values, target, [](const std::string& message) {
      FAIL() << message;
    })) << values;
  }
  return checked;
}

TEST(RealListings, EveryListingResolvesAndItsValuesRoundTrip) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  std::size_t listings = 0;
  for (const auto& entry : fs::recursive_directory_iterator(*dir)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".lst" && extension != ".LST") continue;
    SCOPED_TRACE(entry.path().string());
    SimTestTarget sim;
    ResolveAndCheck(entry.path(), core::TSymbolSet{}, sim.target);
    ++listings;
  }
  EXPECT_GT(listings, 0u);
}

// An absolute Intel listing with the hex file of the same build: every code
// line already shows what code memory holds, so resolution changes none.
TEST(RealListings, AbsoluteListingShowsTheBytesOfItsHexFile) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  SimTestTarget sim;
  for (const std::string& line : ReadFixtureLines(*dir + "/intel-asm51-tinybasic/TB51.HEX"))
    sim.target.LoadHexLine(line);
  const Checked checked =
      ResolveAndCheck(*dir + "/intel-asm51-tinybasic/TB51.LST", core::TSymbolSet{}, sim.target);
  EXPECT_GT(checked.codeLines, 1500u);
  EXPECT_EQ(checked.unchangedCodeLines, checked.codeLines);
  EXPECT_GT(checked.linesWithItems, 500u);
}

// The later linker's map, moved into the columns this reader expects, places
// a module's relocatable code: its labels land at the addresses the map gives.
std::vector<std::string> MapInOurColumns(const std::string& path) {
  static const std::regex symbol(R"(^  ([A-Z]:[0-9A-F]{4}H(?:\.[0-7])?|-------)\s+(\S+)\s+(\S+)\s*$)");
  std::vector<std::string> lines;
  for (const std::string& line : ReadFixtureLines(path)) {
    std::smatch match;
    if (!std::regex_match(line, match, symbol)) continue;
    std::string moved = match[1].str();
    moved.resize(15, ' ');
    moved += match[2].str();
    moved.resize(30, ' ');
    lines.push_back(moved + match[3].str());
  }
  return lines;
}

// The resolved address of each label that stands alone or before its
// instruction, by the label's name.
std::map<std::string, std::string> LabelAddresses(const std::vector<core::TListingLine>& lines) {
  std::map<std::string, std::string> labels;
  for (const core::TListingLine& line : lines) {
    if (!line.IsCode() || line.Text.size() <= 29) continue;
    const std::size_t begin = line.Text.find_first_not_of(' ', 29);
    const std::size_t colon = line.Text.find(':', 29);
    if (begin != std::string::npos && colon != std::string::npos && begin < colon)
      labels.emplace(line.Text.substr(begin, colon - begin), line.Text.substr(0, 4));
  }
  return labels;
}

TEST(RealListings, ModuleLabelsLandWhereTheMapPutsThem) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string project = *dir + "/keil-bl51-a51-scheduler";
  struct Case {
    std::string listing;
    std::string module;
    std::map<std::string, std::string> labels;
  };
  const Case cases[] = {
      // code in the relocatable segment _CODE only
      {"process_a.lst", "PROCESS_A", {{"run_a", "0800"}, {"write", "0820"}, {"loop", "0825"}, {"donothing", "0831"}}},
      // data segments first, then an absolute CSEG after the relocatable code
      {"main.lst", "MAIN", {{"start", "001E"}, {"loop", "003A"}}},
  };
  const std::vector<std::string> map = MapInOurColumns(project + "/new.m51");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing);
    core::TListingText listing = ReadListingFile(project + "/" + c.listing);
    EXPECT_EQ(listing.ModuleName, c.module);
    core::TMapSymbolSets sets;
    core::TLinkMapReader reader(sets, listing.ModuleName);
    for (const std::string& line : map) reader.TakeLine(line);
    ASSERT_EQ(sets.CodeSegments.Count(), 1);
    EXPECT_EQ(*sets.CodeSegments.At(0), "C:0800H   _CODE");
    SimTestTarget sim;
    core::ResolveAddresses(listing.Lines, sets.CodeSegments, sim.target);
    const std::map<std::string, std::string> labels = LabelAddresses(listing.Lines);
    for (const auto& [label, address] : c.labels) {
      ASSERT_TRUE(labels.contains(label)) << label;
      EXPECT_EQ(labels.at(label), address) << label;
    }
  }
}

}  // namespace
