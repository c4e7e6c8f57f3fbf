// sdld's map into the symbol sets: the area decides the set, bit
// addresses become byte and bit, SFR bits are told by name, the
// debugger's own symbols stay out, page headers change nothing.
#include <gtest/gtest.h>

#include "core/program/symbols/sdld_map_reader.h"


namespace {

// One map page in the linker's form: page header, column titles, the area line, the symbol titles
// and then the symbols. The caller passes the area and symbol lines complete with their columns,
// because the reader has to take them apart.
std::vector<std::string> AreaBlock(const std::string& areaLine, const std::vector<std::string>& symbols) {
  std::vector<std::string> lines = {
      "ASxxxx Linker V03.00 + NoICE + sdld,  page 1.",
      "Hexadecimal  [32-Bits]",
      "",
      "Area                                    Addr        Size        Decimal Bytes (Attributes)",
      "--------------------------------        ----        ----        ------- ----- ------------",
      areaLine,
      "",
      "      Value  Global                              Global Defined In Module",
      "      -----  --------------------------------   ------------------------",
  };
  lines.insert(lines.end(), symbols.begin(), symbols.end());
  return lines;
}

std::vector<std::string> Entries(const core::TSymbolSet& set) {
  std::vector<std::string> entries;
  for (const std::string& entry : set) entries.push_back(entry);
  return entries;
}

// One reader takes all blocks in turn, so whatever area it remembers carries over from one page to
// the next, as in a real map. sfrBits names the absolute symbols that are bits; left empty, none
// is.
core::TMapSymbolSets Read(const std::vector<std::vector<std::string>>& blocks, std::set<std::string> sfrBits = {}) {
  core::TMapSymbolSets sets;
  core::TSdldMapReader reader(sets, std::move(sfrBits));
  for (const auto& block : blocks)
    for (const std::string& line : block) reader.TakeLine(line);
  return sets;
}

using Strings = std::vector<std::string>;

// The area outweighs the prefix on the symbol line: _buf is marked "D:" but goes to xdata as
// X:0001H because it stands under XSEG. DSEG and ISEG share the data set and differ in the D: or
// I: of the entry. G$ticks$0_0$0 is a debugger symbol and leaves no entry.
TEST(SdldMapReader, AreasChooseTheSets) {
  const core::TMapSymbolSets sets = Read({
      AreaBlock("DSEG                                00000000    00000075 =         117. bytes (REL,CON)",
                {"     00000008  G$ticks$0_0$0                      blink",
                 "     00000008  _ticks                             blink"}),
      AreaBlock("ISEG                                0000000A    00000004 =           4. bytes (REL,CON)",
                {"     0000000A  _ibuf                              tab"}),
      AreaBlock("XSEG                                00000001    00000010 =          16. bytes (REL,CON,XDATA)",
                {"D:   00000001  _buf                               tab"}),
      AreaBlock("BSEG                                00000000    00000001 =           1. bytes (REL,CON,BIT)",
                {"     00000000  _led                               blink",
                 "     00000013  _flag                              blink"}),
      AreaBlock("CSEG                                00000062    00000054 =          84. bytes (REL,CON,CODE)",
                {"C:   00000081  _main                              blink"}),
  });
  EXPECT_EQ(Entries(sets.DataSymbols), (Strings{"D:0008H   _ticks", "I:000AH   _ibuf"}));
  EXPECT_EQ(Entries(sets.XdataSymbols), (Strings{"X:0001H   _buf"}));
  // Bit addresses count from byte 20h, eight to a byte: 13h is 19, so byte 20h + 2 and bit 3,
  // giving B:0022H.3.
  EXPECT_EQ(Entries(sets.BitSymbols), (Strings{"B:0020H.0 _led", "B:0022H.3 _flag"}));
  // The segment entry is made from the area line itself, with the area's start address 62h and its
  // name.
  EXPECT_EQ(Entries(sets.CodeSegments), (Strings{"C:0062H   CSEG"}));
  EXPECT_EQ(Entries(sets.CodeSymbols), (Strings{"C:0081H   _main"}));
  EXPECT_TRUE(Entries(sets.SfrSymbols).empty());
}

// _P1 and _P1_0 have the same value 90h, so nothing but the name list can tell the SFR from its
// bit. _low at 07h lies below the SFR range 80h to FFh and _far at 123h above it; neither gives an
// entry, nor does the linker's own .__.ABS. symbol.
TEST(SdldMapReader, AbsoluteSymbolsAreSfrsOrSfrBitsByName) {
  const core::TMapSymbolSets sets = Read(
      {AreaBlock(".  .ABS.                            00000000    00000000 =           0. bytes (ABS,CON)",
                 {"     00000000  .__.ABS.                           _startup",
                  "     00000007  _low                               blink",
                  "     00000090  _P1                                blink",
                  "     00000090  _P1_0                              blink",
                  "     000000D7  _CY                                blink",
                  "     00000123  _far                               blink"})},
      {"_P1_0", "_CY"});
  EXPECT_EQ(Entries(sets.SfrSymbols), (Strings{"D:0090H   _P1"}));
  // An SFR bit address holds its byte in the upper five bits and the bit number in the lower
  // three: D7h is byte D0h, bit 7.
  EXPECT_EQ(Entries(sets.SfrBitSymbols), (Strings{"B:0090H.0 _P1_0", "B:00D0H.7 _CY"}));
  EXPECT_TRUE(Entries(sets.DataSymbols).empty());
}

// The second block repeats the page header and the XSEG line in the middle of the area, as a page
// break does; _b must join _a in the same set.
TEST(SdldMapReader, ARepeatedPageHeaderKeepsTheArea) {
  const core::TMapSymbolSets sets = Read({
      AreaBlock("XSEG                                00000001    00000010 =          16. bytes (REL,CON,XDATA)",
                {"D:   00000001  _a                                 m"}),
      AreaBlock("XSEG                                00000001    00000010 =          16. bytes (REL,CON,XDATA)",
                {"D:   00000002  _b                                 m"}),
  });
  EXPECT_EQ(Entries(sets.XdataSymbols), (Strings{"X:0001H   _a", "X:0002H   _b"}));
}

TEST(SdldMapReader, AnIntelMapIsNoSdldMap) {
  EXPECT_FALSE(core::IsSdldMap({"SYMBOL TABLE FOR PROGRAM.ABS(MAIN)", "D:0030H        PUBLIC         COUNTER"}));
  // The block has no symbols, so the heading lines alone must be enough to recognise the map.
  EXPECT_TRUE(core::IsSdldMap(AreaBlock("CSEG  00000000 00000000", {})));
}

}  // namespace
