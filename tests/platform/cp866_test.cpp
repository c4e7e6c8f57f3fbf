#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(Cp866, EveryByteRoundTripsThroughItsGlyph) {
  std::set<char32_t> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp866ToUnicode(static_cast<std::uint8_t>(byte));
    glyphs.insert(glyph);
    EXPECT_EQ(UnicodeToCp866(glyph), byte) << "byte " << std::hex << byte;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(one)), one) << "byte " << std::hex << byte;
  }
  EXPECT_EQ(glyphs.size(), 256u) << "two bytes share a glyph";
}

TEST(Cp866, GlyphsTheScreensUse) {
  struct Row {
    std::uint8_t byte;
    const char* utf8;
  };
  const Row rows[] = {
      {0x0F, "☼"}, {0x10, "►"},      {0x11, "◄"}, {0x18, "↑"}, {0x19, "↓"}, {0x1A, "→"},
      {0x1B, "←"}, {0x7F, "⌂"},      {0x80, "А"}, {0x9F, "Я"}, {0xA0, "а"}, {0xAF, "п"},
      {0xE0, "р"}, {0xEF, "я"},      {0xF0, "Ё"}, {0xF1, "ё"}, {0xB0, "░"}, {0xB1, "▒"},
      {0xB2, "▓"}, {0xDB, "█"},      {0xDC, "▄"}, {0xDD, "▌"}, {0xDE, "▐"}, {0xDF, "▀"},
      {0xC4, "─"}, {0xCD, "═"},      {0xC9, "╔"}, {0xBC, "╝"}, {0xDA, "┌"}, {0xD9, "┘"},
      {0xFC, "№"}, {0xFF, "\u00A0"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Cp866ToUtf8(std::string(1, static_cast<char>(row.byte))), row.utf8) << row.utf8;
    EXPECT_EQ(Utf8ToCp866(row.utf8), std::string(1, static_cast<char>(row.byte))) << row.utf8;
  }
}

TEST(Cp866, RussianTextsAndControlBytes) {
  EXPECT_EQ(Utf8ToCp866("\x03Отладчик программу загрузил.\r"),
            "\x03\x8E\xE2\xAB\xA0\xA4\xE7\xA8\xAA \xAF\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xE3 "
            "\xA7\xA0\xA3\xE0\xE3\xA7\xA8\xAB.\r");
  EXPECT_EQ(Utf8ToCp866("Ctrl-F9"), "Ctrl-F9");
}

TEST(Cp866, UnmappableAndMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp866("é€"), "??");
  EXPECT_EQ(Utf8ToCp866("a\xFF"
                        "b"),
            "a?b");
  EXPECT_EQ(Utf8ToCp866("a\xD0"), "a?");        // cut inside a sequence
  EXPECT_EQ(Utf8ToCp866("\xC0\xAF"), "?");      // overlong '/'
  EXPECT_EQ(Utf8ToCp866("\xED\xA0\x80"), "?");  // surrogate
}

}  // namespace
}  // namespace platform
