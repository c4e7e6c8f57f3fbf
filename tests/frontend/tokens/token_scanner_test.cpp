#include "frontend/tokens/token_scanner.h"

#include <gtest/gtest.h>

using namespace frontend;

namespace {

TEST(TokenScanners, WalkAnInstructionsOperands) {
  const std::string line = "  LOOP: DJNZ R7,LOOP";
  EXPECT_EQ(ExtractToken(line), "LOOP");
  EXPECT_EQ(TokenPos, 7);
  EXPECT_EQ(NextToken(line), "DJNZ");
  EXPECT_EQ(TokenPos, 13);
  EXPECT_EQ(NextItem(line), "R7");
  EXPECT_EQ(TokenPos, 16);
  EXPECT_EQ(NextItem(line), "LOOP");
  EXPECT_EQ(TokenPos, 21);
}

TEST(TokenScanners, EmptyResultsAndTokenPos) {
  TokenPos = 5;
  EXPECT_EQ(ExtractItem("    "), "");
  EXPECT_EQ(TokenPos, 5);
  EXPECT_EQ(ExtractToken(",;:"), "");
  EXPECT_EQ(TokenPos, 5);
  // A "next" operation that finds nothing doubles TokenPos.
  EXPECT_EQ(NextToken("AB,,,,,"), "");
  EXPECT_EQ(TokenPos, 10);
  // Blanks inside and after an item belong to it.
  EXPECT_EQ(ExtractItem("  A B ;C"), "A B ");
  EXPECT_EQ(TokenPos, 7);
}

}  // namespace
