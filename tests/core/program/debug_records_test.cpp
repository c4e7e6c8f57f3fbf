// SDCC's debug records: symbols with their types, places and addresses,
// functions with their extent, C lines; records that do not parse are
// skipped.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/program/debug_records.h"
#include "core/program/recorded_file_name.h"
#include "core/program/listings/c_source_lines.h"

using namespace core;

namespace {

// Feeds the lines to one reader in the order given, since a linker record (L:) gives its address
// to a symbol or function declared on an earlier line.
TDebugRecords Read(const std::vector<std::string>& lines) {
  TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return std::move(reader.Result());
}

// The tests pick results by position, so a record added or moved here shifts their indices: the
// symbols come out as total, seen, n, sum, k and the functions as wait, helper. Addresses after
// the last colon are hexadecimal. The last three records are malformed on purpose: no fields, an
// address that is not hex, a function with no name.
const std::vector<std::string> kRecords = {
    "M:blink",
    "F:G$wait$0_0$0({2}DF,SI:U),C,0,0,0,0,0",
    "F:Fblink$helper$0_0$0({2}DF,SV:S),C,0,0,0,0,0",
    "S:G$total$0_0$0({2}SI:U),E,0,0",
    "S:Fblink$seen$0_0$0({1}SC:U),E,0,0",
    "S:Lblink.wait$n$1_0$3({1}SC:U),R,0,0,[r4]",
    "S:Lblink.wait$sum$1_0$3({2}SI:U),R,0,0,[r5,r6]",
    "S:Ltab.scale$k$1_0$1({2}SI:S),B,1,-4",
    "T:Fblink$pair[({0}S:S$a$0_0$0({1}SC:U),Z,0,0)]",
    "L:G$total$0_0$0:9",
    "L:Fblink$seen$0_0$0:1A",
    "L:G$wait$0$0:62",
    "L:XG$wait$0$0:80",
    "L:Fblink$helper$0$0:90",
    "L:XFblink$helper$0$0:95",
    "L:C$blink.c$14$1_0$2:68",
    "L:C$blink.c$14$2_0$3:79",
    "L:C$blink.c$15$2_0$3:6F",
    "L:A$blink$452:64",
    "S:broken",
    "L:G$nothing$0_0$0:zz",
    "F:G$({2}DF,SV:S),C",
};

TEST(DebugRecords, SymbolsCarryTypePlaceAndAddress) {
  const TDebugRecords records = Read(kRecords);
  EXPECT_EQ(records.Modules, std::vector<std::string>{"blink"});
  // Six lines start with S: and the broken one is dropped. The S: nested in the T: record is a
  // member of pair and adds no symbol.
  ASSERT_EQ(records.Symbols.size(), 5u);
  const TCSymbol& total = records.Symbols[0];
  EXPECT_EQ(total.Name, "total");
  EXPECT_EQ(total.Size, 2u);
  EXPECT_EQ(total.Type, "SI:U");
  EXPECT_EQ(total.Space, 'E');
  EXPECT_EQ(total.Address, std::optional<std::uint16_t>(0x09));
  EXPECT_EQ(records.Symbols[1].Scope, 'F');
  EXPECT_EQ(records.Symbols[1].Owner, "blink");
  EXPECT_EQ(records.Symbols[1].Address, std::optional<std::uint16_t>(0x1A));
  EXPECT_EQ(records.Symbols[3].Registers, (std::vector<std::string>{"r5", "r6"}));
  EXPECT_EQ(records.Symbols[3].Owner, "blink.wait");
  // From "B,1,-4": the 1 marks a stack symbol, and -4 is its signed offset.
  EXPECT_TRUE(records.Symbols[4].OnStack);
  EXPECT_EQ(records.Symbols[4].StackOffset, -4);
}

TEST(DebugRecords, FunctionsSpanFromStartToEndRecord) {
  const TDebugRecords records = Read(kRecords);
  ASSERT_EQ(records.Functions.size(), 2u);
  EXPECT_EQ(records.Functions[0].Start, std::optional<std::uint16_t>(0x62));
  EXPECT_EQ(records.Functions[0].End, std::optional<std::uint16_t>(0x80));
  EXPECT_EQ(records.Functions[1].Owner, "blink");
  EXPECT_EQ(records.Functions[1].Start, std::optional<std::uint16_t>(0x90));
  // The result points into records.Functions itself, so identity is compared, and the pointer
  // lasts only as long as records does.
  EXPECT_EQ(FunctionAt(records, 0x70), &records.Functions[0]);
  // The end address belongs to the function: 95h is helper's own end record. 81h below lies in the
  // gap between wait's end at 80h and helper's start at 90h.
  EXPECT_EQ(FunctionAt(records, 0x95), &records.Functions[1]);
  EXPECT_EQ(FunctionAt(records, 0x81), nullptr);
}

TEST(DebugRecords, CLinesCarryTheLevelAndNumberOfTheirBlock) {
  const TDebugRecords records = Read(kRecords);
  ASSERT_EQ(records.Lines.size(), 3u);
  // In "$14$1_0$2" the level is the number before the underscore, 1, and the block is the last
  // field, 2.
  EXPECT_EQ(records.Lines[0].Level, 1);
  EXPECT_EQ(records.Lines[0].Block, 2);
  EXPECT_EQ(records.Lines[1].Level, 2);
  EXPECT_EQ(records.Lines[1].Block, 3);
  // A record cut short after the line number still places the line, in no block.
  const TDebugRecords cut = Read({"L:C$blink.c$14:68"});
  ASSERT_EQ(cut.Lines.size(), 1u);
  EXPECT_EQ(cut.Lines[0].Level, 0);
  EXPECT_EQ(cut.Lines[0].Block, 0);
}

TEST(DebugRecords, AssemblerLinesPlaceLinesOfTheModulesAsmFile) {
  const TDebugRecords records = Read(kRecords);
  ASSERT_EQ(records.AssemblerLines.size(), 1u);
  // The record names only the module, blink; the reader adds ".asm". Its line number 452 is
  // decimal, its address 64 hex.
  EXPECT_EQ(records.AssemblerLines[0].File, "blink.asm");
  EXPECT_EQ(records.AssemblerLines[0].Line, 452);
  EXPECT_EQ(records.AssemblerLines[0].Address, 0x64);
}

TEST(DebugRecords, CLinesGiveSourceLinesTheirLowestAddress) {
  const TDebugRecords records = Read(kRecords);
  ASSERT_EQ(records.Lines.size(), 3u);
  // The match ignores directory and case and gives back the name as recorded; a file without
  // records gives an empty name.
  EXPECT_EQ(RecordedFileName(records, "src/BLINK.C"), "blink.c");
  EXPECT_EQ(RecordedFileName(records, "other.c"), "");
  std::vector<std::string> source(16, "x");
  source[13] = "\tfor (;;)";
  const std::vector<core::TListingLine> lines = core::CSourceLines(source, "blink.c", records);
  ASSERT_EQ(lines.size(), 16u);
  // Source text starts at column 29 with or without code: 4 digits and 25 blanks here, 11 equals
  // signs and 18 blanks for a line without an address. The tab becomes 8 blanks.
  EXPECT_EQ(lines[13].Text, "0068" + std::string(25, ' ') + "        for (;;)");
  EXPECT_EQ(lines[14].Text.substr(0, 4), "006F");
  EXPECT_FALSE(lines[12].IsCode());
  EXPECT_EQ(lines[12].Text, std::string(11, '=') + std::string(18, ' ') + "x");
}

// Each linker record is matched against the symbols and functions of its
// name only (and of its function, for locals that share a name), however
// many records there are.
TEST(DebugRecords, LinkerRecordsMatchOnlyTheirOwnNames) {
  constexpr unsigned kFunctions = 2000;
  std::vector<std::string> lines;
  for (unsigned n = 0; n < kFunctions; ++n) {
    const std::string f = "f" + std::to_string(n);
    lines.push_back("F:G$" + f + "$0_0$0({2}DF,SI:U),C,0,0,0,0,0");
    lines.push_back("S:G$g" + std::to_string(n) + "$0_0$0({2}SI:U),E,0,0");
    // Every function has a local named i, so only the owner tells them apart. The linker record
    // below names the function alone, without the module "big".
    lines.push_back("S:Lbig." + f + "$i$1_0$1({1}SC:U),E,0,0");
  }
  for (unsigned n = 0; n < kFunctions; ++n) {
    char address[8];
    std::snprintf(address, sizeof address, "%X", 0x1000 + n);
    lines.push_back("L:G$g" + std::to_string(n) + "$0_0$0:" + std::string(address));
    lines.push_back("L:Lf" + std::to_string(n) + "$i$1_0$1:" + std::string(address));
    lines.push_back("L:G$f" + std::to_string(n) + "$0$0:" + std::string(address));
  }
  TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  const TDebugRecords& records = reader.Result();
  // 6000 linker records may examine at most 6000 candidates, one each on average; scanning all
  // symbols for each record would far exceed that.
  EXPECT_LE(reader.Candidates(), 3 * kFunctions);
  ASSERT_EQ(records.Symbols.size(), 2 * kFunctions);
  for (unsigned n = 0; n < kFunctions; n += 499) {
    const auto address = static_cast<std::uint16_t>(0x1000 + n);
    // Each round above declares g and then i, so g of round n is symbol 2n and i is 2n + 1. For n
    // = 499 all three addresses are 11F3h.
    EXPECT_EQ(records.Symbols[2 * n].Address, address) << "g" << n;
    EXPECT_EQ(records.Symbols[2 * n + 1].Address, address) << "i of f" << n;
    EXPECT_EQ(records.Functions[n].Start, address) << "f" << n;
  }
}

}  // namespace
