// C variables of the debug records as symbol-set entries: globals and
// statics where the linker placed them.
#include <gtest/gtest.h>

#include "core/program/symbols/c_symbol_entries.h"

using namespace core;

namespace {

// Moving the result out is fine here because the local reader is not used again.
TDebugRecords Read(const std::vector<std::string>& lines) {
  TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return std::move(reader.Result());
}

// S records declare the symbols, and L records give linker addresses in hex, joined to them by
// name. led deliberately has no L record, and the locals of wait and main live in registers or on
// the stack.
const TDebugRecords kRecords = Read({
    "F:G$wait$0_0$0({2}DF,SI:U),C,0,0,0,0,0",
    "S:G$wait$0_0$0({2}DF,SI:U),C,0,0",
    "S:G$total$0_0$0({2}SI:U),E,0,0",
    "S:G$buf$0_0$0({16}DA16d,SC:U),F,0,0",
    "S:G$ibuf$0_0$0({4}DA4d,SC:U),G,0,0",
    "S:Fblink$seen$0_0$0({1}SC:U),E,0,0",
    "S:G$P1$0_0$0({1}SC:U),I,0,0",
    "S:G$led$0_0$0({1}SB0$1:U),H,0,0",
    "S:Lblink.wait$n$1_0$3({1}SC:U),R,0,0,[r4]",
    "S:Lblink.wait$sum$1_0$3({2}SI:U),R,0,0,[r5,r6]",
    "S:Lblink.wait$k$1_0$1({2}SI:S),B,1,-4",
    "S:Lblink.wait$odd$1_0$3({2}SI:U),R,0,0,[r7,r2]",
    "S:Lblink.main$i$1_0$4({1}SC:U),R,0,0,[r7]",
    "L:G$total$0_0$0:9",
    "L:G$buf$0_0$0:100",
    "L:G$ibuf$0_0$0:A0",
    "L:Fblink$seen$0_0$0:1A",
    "L:G$P1$0_0$0:90",
    "L:G$wait$0$0:62",
    "L:XG$wait$0$0:80",
});

// Keeps the set's own order, so the comparisons check order as well as content.
std::vector<std::string> Entries(const core::TSymbolSet& set) {
  std::vector<std::string> entries;
  for (const std::string& entry : set) entries.push_back(entry);
  return entries;
}

using Strings = std::vector<std::string>;

// An entry is the space letter, four hex digits, H, three blanks and the C name: total at 9
// becomes D:0009H. seen comes before ibuf although its record comes later. The function wait and
// the locals give no entry.
TEST(CSymbolEntries, GlobalsAndStaticsByTheirSpace) {
  core::TMapSymbolSets sets;
  core::AddCSymbols(kRecords, sets);
  EXPECT_EQ(Entries(sets.DataSymbols), (Strings{"D:0009H   total", "D:001AH   seen", "I:00A0H   ibuf"}));
  EXPECT_EQ(Entries(sets.XdataSymbols), (Strings{"X:0100H   buf"}));
  // SFRs stay the map's; a bit without a linker record has no place.
  EXPECT_TRUE(Entries(sets.SfrSymbols).empty());
  EXPECT_TRUE(Entries(sets.BitSymbols).empty());
}

// Only the bit P1_0 is returned, not the SFR byte P1, and its name gains the leading underscore.
TEST(CSymbolEntries, SfrBitsByTheirMapNames) {
  const TDebugRecords records = Read({"S:G$P1_0$0_0$0({1}SX:U),J,0,0", "S:G$P1$0_0$0({1}SC:U),I,0,0"});
  EXPECT_EQ(core::SfrBitNames(records), (std::set<std::string>{"_P1_0"}));
}

}  // namespace
