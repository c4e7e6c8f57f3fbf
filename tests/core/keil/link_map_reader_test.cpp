/*
 * Reads linker map text into a LinkMap and checks its memory areas and, module by module, the
 * symbols, line records and nested scopes. Two tests share one fixture map, read anew by each; the
 * third passes lines that are malformed or out of place and checks that the valid ones around them
 * still count. Scopes refer to line records by index, so the lines accepted decide the scope
 * bounds.
 */
#include "core/keil/link_map_reader.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/fixture_lines.h"

namespace {

using namespace keil;

const char* const kFixture = "tests/fixtures/core/keil/map/two_modules.m51";

LinkMap Fixture() { return ReadLinkMapLines(ReadFixtureLines(kFixture)); }

TEST(KeilLinkMap, ReadsTheMemoryMapWithBitAreasInBits) {
  const LinkMap map = Fixture();
  ASSERT_EQ(map.memory.size(), 4u);  // the gap is no area
  EXPECT_EQ(map.memory[0].segment, "REG BANK 0");
  EXPECT_EQ(map.memory[1].type, "BIT");
  // Base and length of a BIT area count bits, so the length of 1 is a single bit, not a byte.
  EXPECT_EQ(map.memory[1].base, 0u);
  EXPECT_EQ(map.memory[1].length, 1u);
  EXPECT_EQ(map.memory[2].relocation, "ABSOLUTE");
  EXPECT_EQ(map.memory[2].segment, "");
  EXPECT_EQ(map.memory[3].base, 0x0100);
  EXPECT_EQ(map.memory[3].length, 0x0010);
  EXPECT_EQ(map.memory[3].segment, "?PR?MAIN?MAIN");
}

TEST(KeilLinkMap, ReadsSymbolsLinesAndScopesModuleByModule) {
  const LinkMap map = Fixture();
  ASSERT_EQ(map.modules.size(), 2u);
  const Module& main = map.modules[0];
  EXPECT_EQ(main.name, "MAIN");
  ASSERT_EQ(main.symbols.size(), 3u);
  EXPECT_EQ(main.symbols[0].kind, SymbolKind::kSegment);
  EXPECT_EQ(main.symbols[0].space, Space::kCode);
  EXPECT_EQ(main.symbols[0].address, 0x0100);
  EXPECT_EQ(main.symbols[1].space, Space::kBit);
  // A bit symbol keeps its byte address and its bit number apart: 0020h with bit 0, not one
  // combined bit address.
  EXPECT_EQ(main.symbols[1].address, 0x0020);
  EXPECT_EQ(main.symbols[1].bit, 0);
  EXPECT_EQ(main.symbols[1].name, "ready");
  EXPECT_EQ(main.symbols[2].kind, SymbolKind::kLocal);
  ASSERT_EQ(main.lines.size(), 2u);
  EXPECT_EQ(main.lines[1].address, 0x0103);
  EXPECT_EQ(main.lines[1].line, 11u);
  ASSERT_EQ(main.scopes.size(), 1u);
  const Scope& proc = main.scopes[0];
  EXPECT_TRUE(proc.procedure);
  EXPECT_EQ(proc.name, "MAIN");
  // The range is half-open: 0 to 2 covers both line records, indexes 0 and 1.
  EXPECT_EQ(proc.firstLine, 0u);
  EXPECT_EQ(proc.endLine, 2u);
  ASSERT_EQ(proc.inner.size(), 1u);
  EXPECT_FALSE(proc.inner[0].procedure);
  ASSERT_EQ(proc.inner[0].locals.size(), 1u);
  EXPECT_EQ(proc.inner[0].locals[0].name, "count");
  EXPECT_EQ(proc.inner[0].locals[0].space, Space::kData);
  const Module* util = map.FindModule("util");
  ASSERT_NE(util, nullptr);
  ASSERT_EQ(util->symbols.size(), 2u);
  EXPECT_EQ(util->symbols[0].space, Space::kXdata);
  EXPECT_EQ(util->symbols[1].space, Space::kNumber);
  EXPECT_EQ(map.FindModule("OTHER"), nullptr);
}

TEST(KeilLinkMap, PassesOverLinesOfNoKnownForm) {
  const std::vector<std::string> lines = {
      "SYMBOL TABLE OF MODULE:  X (M)",
      "  C:0100H         PUBLIC        BEFORE_ANY_MODULE",
      "  -------         ENDPROC       NOTHING_OPEN",
      "  -------         MODULE        M",
      "  C:01000H        PUBLIC        FIVE_DIGITS",
      "  C:0100H.1       PUBLIC        CODE_WITH_A_BIT",
      "  B:0020H.8       PUBLIC        BIT_EIGHT",
      "  Q:0100H         PUBLIC        NO_SUCH_SPACE",
      "  C:0100H         LINE#         TEN",
      "  C:0100H         EXTERN        UNKNOWN_TYPE",
      "C:0100H        PUBLIC         OLDER_COLUMNS",
      "  -------         PROC          P",
      "  C:0100H         LINE#         7",
      "  -------         ENDMOD        M",
      "INTER-MODULE CROSS-REFERENCE LISTING",
      "  C:0200H         PUBLIC        AFTER_THE_TABLE",
  };
  // Only the module, P and LINE# 7 take effect. The symbol lines fail for their place before or
  // after the table, a fifth digit, a bit on a code address, bit 8 where 7 is the highest, an
  // unknown space or type, or other columns. As LINE# TEN adds no record, P ends at index 1.
  const LinkMap map = ReadLinkMapLines(lines);
  ASSERT_EQ(map.modules.size(), 1u);
  EXPECT_TRUE(map.modules[0].symbols.empty());
  ASSERT_EQ(map.modules[0].scopes.size(), 1u);  // closed by ENDMOD
  EXPECT_EQ(map.modules[0].scopes[0].endLine, 1u);
}

}  // namespace
