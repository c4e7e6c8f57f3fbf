#include "core/program/listings/token_scanner.h"

#include <gtest/gtest.h>


namespace {

TEST(TokenScanners, WalkAnInstructionsOperands) {
  const std::string line = "  LOOP: DJNZ R7,LOOP";
  EXPECT_EQ(core::ExtractToken(line), "LOOP");
  EXPECT_EQ(core::TokenPos, 7);
  EXPECT_EQ(core::NextToken(line), "DJNZ");
  EXPECT_EQ(core::TokenPos, 13);
  EXPECT_EQ(core::NextItem(line), "R7");
  EXPECT_EQ(core::TokenPos, 16);
  EXPECT_EQ(core::NextItem(line), "LOOP");
  EXPECT_EQ(core::TokenPos, 21);
}

TEST(TokenScanners, EmptyResultsAndTokenPos) {
  core::TokenPos = 5;
  EXPECT_EQ(core::ExtractItem("    "), "");
  EXPECT_EQ(core::TokenPos, 5);
  EXPECT_EQ(core::ExtractToken(",;:"), "");
  EXPECT_EQ(core::TokenPos, 5);
  // A "next" operation that finds nothing doubles TokenPos.
  EXPECT_EQ(core::NextToken("AB,,,,,"), "");
  EXPECT_EQ(core::TokenPos, 10);
  // Blanks inside and after an item belong to it.
  EXPECT_EQ(core::ExtractItem("  A B ;C"), "A B ");
  EXPECT_EQ(core::TokenPos, 7);
}

}  // namespace
