/*
 * Feeds link map lines, hand-built or read from files, to the code that sorts them into symbol
 * sets, and compares those sets as lists of text. The AddMapEntry tests take single lines, where
 * the address type, its range and the kind column pick the set. The LinkMapReader tests send whole
 * maps through the reader, where the module name counts too: the chosen module's section gives its
 * own symbols, other sections just their PUBLIC ones. Sets are turned into vectors first, so a
 * comparison checks order as well as content.
 */
#include "core/program/symbols/link_map_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/frontend/listing/fixture_lines.h"


namespace {

// A symbol-table line in the map's columns: value from column 1, kind from
// column 16 (so " KIND " begins at column 15), name from column 31.
std::string MapLine(const std::string& value, const std::string& kind, const std::string& name) {
  std::string line = value;
  // resize pads a short value but would also cut a long one; the longest value used here,
  // "B:0020H.3", has 9 characters and fits the 15.
  line.resize(15, ' ');
  line += kind;
  line.resize(30, ' ');
  return line + name;
}

std::vector<std::string> Entries(const core::TSymbolSet& set) {
  std::vector<std::string> entries;
  for (const std::string& entry : set) entries.push_back(entry);
  return entries;
}

using Strings = std::vector<std::string>;

TEST(AddMapEntry, FilesEachTypeIntoItsSet) {
  struct Case {
    std::string line;
    // A pointer to member, so one loop can look at the same set in a fresh object for each case.
    core::TSymbolSet core::TMapSymbolSets::*set;  // nullptr: no set
    std::string entry;
  };
  // An entry is the value padded to 10 characters, then the name: "D:0008H" gets three blanks,
  // "B:0020H.3" one. Direct addresses split at 80h, so D:007FH is data and D:0080H an SFR, while
  // I:00F0H stays data because indirect addresses reach RAM there. A line that ends after its
  // value still gives an entry, the value and one blank.
  const Case cases[] = {
      {MapLine("D:0008H", "PUBLIC", "COUNTER"), &core::TMapSymbolSets::DataSymbols, "D:0008H   COUNTER"},
      {MapLine("D:007FH", "SYMBOL", "LAST"), &core::TMapSymbolSets::DataSymbols, "D:007FH   LAST"},
      {MapLine("D:0080H", "SYMBOL", "P0"), &core::TMapSymbolSets::SfrSymbols, "D:0080H   P0"},
      {MapLine("I:00F0H", "PUBLIC", "STACK"), &core::TMapSymbolSets::DataSymbols, "I:00F0H   STACK"},
      {MapLine("B:0020H.3", "SYMBOL", "FLAG"), &core::TMapSymbolSets::BitSymbols, "B:0020H.3 FLAG"},
      {MapLine("B:00D0H.7", "SYMBOL", "CY"), &core::TMapSymbolSets::SfrBitSymbols, "B:00D0H.7 CY"},
      {MapLine("X:8000H", "PUBLIC", "BUFFER"), &core::TMapSymbolSets::XdataSymbols, "X:8000H   BUFFER"},
      {MapLine("C:0100H", "SEGMENT", "?PR?MAIN"), &core::TMapSymbolSets::CodeSegments, "C:0100H   ?PR?MAIN"},
      {MapLine("C:0100H", "PUBLIC", "START"), &core::TMapSymbolSets::CodeSymbols, "C:0100H   START"},
      {MapLine("C:0103H", "SYMBOL", "LOOP"), &core::TMapSymbolSets::CodeSymbols, "C:0103H   LOOP"},
      {MapLine("C:0100H", "LINE#", "12"), nullptr, ""},
      {MapLine("-------", "MODULE", "MAIN"), nullptr, ""},
      {MapLine("d:0008H", "PUBLIC", "LOWER"), nullptr, ""},
      {MapLine("D:0008H", "PUBLIC", "mixedCase"), &core::TMapSymbolSets::DataSymbols, "D:0008H   mixedCase"},
      {MapLine("D:0008H", "PUBLIC", std::string(40, 'N')), &core::TMapSymbolSets::DataSymbols,
       "D:0008H   " + std::string(32, 'N')},  // the name column holds 32 characters
      {"D:0008H", &core::TMapSymbolSets::DataSymbols, "D:0008H "},
      {"B:", &core::TMapSymbolSets::BitSymbols, "B: "},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    core::TMapSymbolSets sets;
    core::AddMapEntry(c.line, sets);
    // Looks at all seven sets, so an entry that also landed in a wrong set fails the case. With
    // nullptr as the expected set no comparison matches, and all seven must be empty.
    for (auto set :
         {&core::TMapSymbolSets::CodeSegments, &core::TMapSymbolSets::DataSymbols, &core::TMapSymbolSets::BitSymbols,
          &core::TMapSymbolSets::SfrSymbols, &core::TMapSymbolSets::SfrBitSymbols, &core::TMapSymbolSets::XdataSymbols,
          &core::TMapSymbolSets::CodeSymbols})
      EXPECT_EQ(Entries(sets.*set), set == c.set ? Strings{c.entry} : Strings{});
  }
}

// Five lines go in and four entries come out, since the second B at D:0031H has the same text as
// the first.
TEST(AddMapEntry, KeepsOneEntryPerTextInTextOrder) {
  core::TMapSymbolSets sets;
  for (const std::string& line : {MapLine("D:0031H", "PUBLIC", "B"), MapLine("D:0030H", "PUBLIC", "Z"),
                                  MapLine("D:0031H", "PUBLIC", "A"), MapLine("D:0031H", "PUBLIC", "B"),
                                  MapLine("I:0030H", "PUBLIC", "A")})
    core::AddMapEntry(line, sets);
  // The address leads the text, so Z at 0030H comes before A at 0031H, and the I: entry follows
  // the D: ones although its address is lower than 0031H.
  EXPECT_EQ(Entries(sets.DataSymbols), (Strings{"D:0030H   Z", "D:0031H   A", "D:0031H   B", "I:0030H   A"}));
}

// Two modules: MAIN with its own local symbols, UTIL after it.
std::vector<std::string> TwoModuleMap() {
  // COUNTER is public in both modules with the same value, so it must show up once whichever
  // module is asked for. BUFFER is public in UTIL alone and tests that MAIN sees it as well.
  return {"SYMBOL TABLE FOR PROGRAM.ABS(MAIN)",
          "",
          MapLine("-------", "MODULE", "MAIN"),
          MapLine("C:0100H", "SEGMENT", "?PR?MAIN"),
          MapLine("D:0030H", "PUBLIC", "COUNTER"),
          MapLine("D:0031H", "SYMBOL", "TEMP"),
          MapLine("C:0105H", "SYMBOL", "LOOP"),
          "D:0040H",  // a typed value without kind and name
          "no typed symbol here",
          MapLine("-------", "ENDMOD", "MAIN"),
          MapLine("-------", "MODULE", "UTIL"),
          MapLine("C:0120H", "SEGMENT", "?PR?UTIL"),
          MapLine("X:8000H", "PUBLIC", "BUFFER"),
          MapLine("D:0032H", "SYMBOL", "WAITS"),
          MapLine("D:0030H", "PUBLIC", "COUNTER"),
          MapLine("-------", "ENDMOD", "UTIL")};
}

// The reader fills the sets it was given while the lines pass through; no closing call follows the
// last line.
core::TMapSymbolSets ReadFor(const std::vector<std::string>& map, const std::string& module) {
  core::TMapSymbolSets sets;
  core::TLinkMapReader reader(sets, module);
  for (const std::string& line : map) reader.TakeLine(line);
  return sets;
}

TEST(LinkMapReader, TakesTheModulesOwnSymbolsAndEveryPublicOne) {
  struct Case {
    std::string module;
    Strings code;
    Strings data;
  };
  // TEMP and the bare D:0040H belong to MAIN's section and WAITS to UTIL's, so each is missing for
  // the other module. Segments are not public either: a name that matches no module leaves the
  // code list empty. "MAI" makes sure that a mere prefix of a module name does not match.
  const Case cases[] = {
      {"MAIN", {"C:0100H   ?PR?MAIN"}, {"D:0030H   COUNTER", "D:0031H   TEMP", "D:0040H "}},
      {"UTIL", {"C:0120H   ?PR?UTIL"}, {"D:0030H   COUNTER", "D:0032H   WAITS"}},
      {"NONE", {}, {"D:0030H   COUNTER"}},
      {"", {}, {"D:0030H   COUNTER"}},
      {"main", {}, {"D:0030H   COUNTER"}},  // module names are compared exactly
      {"MAI", {}, {"D:0030H   COUNTER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("module " + c.module);
    const core::TMapSymbolSets sets = ReadFor(TwoModuleMap(), c.module);
    EXPECT_EQ(Entries(sets.CodeSegments), c.code);
    EXPECT_EQ(Entries(sets.DataSymbols), c.data);
    EXPECT_EQ(Entries(sets.XdataSymbols), Strings{"X:8000H   BUFFER"});
  }
}

TEST(LinkMapReader, ModuleSectionEndsWithTheFileWithoutEndmod) {
  std::vector<std::string> map = TwoModuleMap();
  // The 14 lines left end with WAITS. UTIL's own COUNTER line is cut off too, so the expected
  // COUNTER comes from MAIN's section.
  map.resize(10 + 4);  // cut inside UTIL's section
  const core::TMapSymbolSets sets = ReadFor(map, "UTIL");
  EXPECT_EQ(Entries(sets.CodeSegments), Strings{"C:0120H   ?PR?UTIL"});
  EXPECT_EQ(Entries(sets.DataSymbols), (Strings{"D:0030H   COUNTER", "D:0032H   WAITS"}));
}

TEST(LinkMapReader, ModuleLineAsTheLastLineLeavesThePublics) {
  const std::vector<std::string> map = {MapLine("D:0030H", "PUBLIC", "COUNTER"),
                                        MapLine("-------", "MODULE", "LAST")};
  EXPECT_EQ(Entries(ReadFor(map, "LAST").DataSymbols), Strings{"D:0030H   COUNTER"});
}

TEST(LinkMapReader, ReadsTheMapFileWithCrLfLineEnds) {
  core::TMapSymbolSets sets;
  // ReadLinkMap gives a false value on success and a true one on failure, hence ASSERT_FALSE for a
  // map that was read.
  ASSERT_FALSE(core::ReadLinkMap("tests/fixtures/frontend/program.map", "MAIN", sets));
  EXPECT_EQ(Entries(sets.CodeSegments), Strings{"C:0100H   ?PR?MAIN"});
  // '?' sorts before 'C', which puts the segment ?DT?MAIN ahead of COUNTER at the same address. A
  // carriage return left at a line's end would become part of the name and fail these exact
  // comparisons.
  EXPECT_EQ(Entries(sets.DataSymbols),
            (Strings{"D:0030H   ?DT?MAIN", "D:0030H   COUNTER", "D:0031H   TEMP", "I:0080H   STACK"}));
  EXPECT_EQ(Entries(sets.BitSymbols), Strings{"B:0020H.3 FLAG"});
  EXPECT_EQ(Entries(sets.SfrSymbols), Strings{"D:0090H   P1"});
  EXPECT_EQ(Entries(sets.SfrBitSymbols), Strings{"B:00D0H.5 F0FLAG"});
  EXPECT_EQ(Entries(sets.XdataSymbols), Strings{"X:8000H   BUFFER"});
}

TEST(LinkMapReader, FindsTheMapByItsDosNameAndReportsAMissingOne) {
  core::TMapSymbolSets sets;
  // Same path as in the test above but with the file name in capitals, which must find the map
  // even where the file system tells case apart.
  EXPECT_FALSE(core::ReadLinkMap("tests/fixtures/frontend/PROGRAM.MAP", "UTIL", sets));
  EXPECT_EQ(Entries(sets.CodeSegments), Strings{"C:0120H   ?PR?UTIL"});
  core::TMapSymbolSets none;
  EXPECT_TRUE(core::ReadLinkMap("tests/fixtures/frontend/no-such.map", "MAIN", none));
}

// The shared maps come from a later linker whose columns lie further right:
// none of their lines has its kind at column 15, so nothing is taken and
// nothing breaks.
TEST(LinkMapReader, IgnoresMapsOfAnotherLayout) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(*dir)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".M51" && extension != ".m51") continue;
    SCOPED_TRACE(entry.path().string());
    core::TMapSymbolSets sets;
    // A layout that yields no symbols is still a successful read, not an error.
    EXPECT_FALSE(core::ReadLinkMap(entry.path().string(), "MAIN", sets));
    EXPECT_TRUE(sets.CodeSegments.IsEmpty());
    EXPECT_TRUE(sets.DataSymbols.IsEmpty());
  }
}

}  // namespace
