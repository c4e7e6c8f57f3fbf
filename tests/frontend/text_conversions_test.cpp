#include "frontend/text_conversions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/speaker.h"

namespace {

TEST(HexConversions, ReadWellFormedAndMalformedTexts) {
  EXPECT_EQ(HexWord("1A2F"), 0x1A2F);
  EXPECT_EQ(HexWord("1a2f"), 0x3A4F);  // lower case is not a hex digit here
  EXPECT_EQ(HexByte("FF"), 255);
  EXPECT_EQ(HexByte("G0"), 0);
  EXPECT_EQ(HexDigitValue('a'), 42);
  EXPECT_EQ(HexDigitValue(' '), 0xE9);
  EXPECT_EQ(HexDigitValue('9'), 9);
}

TEST(HexConversions, WriteUpperCaseDigits) {
  EXPECT_EQ(HexWordText(0), "0000");
  EXPECT_EQ(HexByteText(10), "0A");
  EXPECT_EQ(HexWordText(0xBEEF), "BEEF");
  EXPECT_EQ(HexDigitChar(15), 'F');
  for (unsigned v = 0; v < 0x10000; v += 0x0101)
    EXPECT_EQ(HexWord(HexWordText(static_cast<std::uint16_t>(v))), v);
}

TEST(UpperCaseTest, ChangesOnlyLatinLetters) {
  // 0A0h-0AFh are Cyrillic lower case in code page 866.
  EXPECT_EQ(UpperCase("mov a,@r0 \xA0\xAF"), "MOV A,@R0 \xA0\xAF");
}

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

class RecordingSpeaker final : public platform::Speaker {
 public:
  void Tone(int hz, int ms) override { tones.push_back({hz, ms}); }
  std::vector<std::pair<int, int>> tones;
};

TEST(BeepTest, PlaysTheTwoTones) {
  RecordingSpeaker speaker;
  platform::Speaker* previous = platform::InstallSpeaker(&speaker);
  Beep();
  platform::InstallSpeaker(previous);
  EXPECT_EQ(speaker.tones, (std::vector<std::pair<int, int>>{{750, 180}, {1500, 120}}));
}

}  // namespace
