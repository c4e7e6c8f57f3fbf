// What a terminal shows of a byte stream: the rows and the cursor.
#include "frontend/serial_window/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using frontend::TTerminalText;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::string> Rows(const TTerminalText& text) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < text.RowCount(); ++i) rows.push_back(text.Row(i));
  return rows;
}

TEST(TerminalText, ShowsTheStreamAsATerminalWould) {
  const struct {
    const char* name;
    int width;
    std::string input;
    std::vector<std::string> rows;
    int column;
  } cases[] = {
      {"text", 10, "OK", {"OK"}, 2},
      {"CR LF starts a new line", 10, "OK\r\n>", {"OK", ">"}, 1},
      {"LF alone keeps the column", 10, "ab\ncd", {"ab", "  cd"}, 4},
      {"CR overwrites from column 0", 10, "hello\rJ", {"Jello"}, 1},
      {"BS moves back, the next character overwrites", 10, "abc\bX", {"abX"}, 3},
      {"BS at column 0 stays there", 10, "\b\bA", {"A"}, 1},
      {"BS after a pending wrap lands before the last column", 4, "abcd\bX", {"abXd"}, 3},
      {"wrap at the width", 4, "abcdef", {"abcd", "ef"}, 2},
      {"a full row and CR LF take one row", 4, "abcd\r\nx", {"abcd", "x"}, 1},
      {"a full row waits for the next character to wrap", 4, "abcd", {"abcd"}, 4},
      {"Tab to the next multiple of eight", 20, "a\tb", {"a       b"}, 9},
      {"Tab stops at the last column", 10, "abcdefghi\tx", {"abcdefghix"}, 10},
      {"code page 866 letters and graphics", 10, "\x8F\xE0\xA8\xA2\xA5\xE2\xB0\xFF", {"\x8F\xE0\xA8\xA2\xA5\xE2\xB0\xFF"}, 8},
      {"other control bytes show nothing", 10, std::string("a\x07\x1B\x7F\x00" "b", 6), {"ab"}, 2},
  };
  for (const auto& c : cases) {
    TTerminalText text(c.width);
    text.Put(Bytes(c.input));
    EXPECT_EQ(Rows(text), c.rows) << c.name;
    EXPECT_EQ(text.CursorColumn(), c.column) << c.name;
  }
}

TEST(TerminalText, KeepsTheNewestRowsUpToItsCapacity) {
  TTerminalText text(10, 3);
  text.Put(Bytes("1\r\n2\r\n3\r\n4\r\n5"));
  EXPECT_EQ(Rows(text), (std::vector<std::string>{"3", "4", "5"}));
  EXPECT_EQ(text.DroppedRows(), 2u);
}

TEST(TerminalText, ScrollBackHoldsAThousandLines) {
  TTerminalText text(80);
  for (int n = 0; n < 3000; ++n) text.Put(Bytes(std::to_string(n) + "\r\n"));
  // A thousand lines above the cursor's empty row.
  ASSERT_GT(text.RowCount(), 1000u);
  EXPECT_EQ(text.Row(text.RowCount() - 1001), "2000");
  EXPECT_EQ(text.Row(text.RowCount() - 2), "2999");
}

TEST(TerminalText, ANewWidthWrapsTheLinesAgain) {
  const struct {
    const char* name;
    int width;
    std::string input;
    int newWidth;
    std::vector<std::string> rows;
    int column;
  } cases[] = {
      {"narrower", 8, "abcdefgh\r\nxyz", 4, {"abcd", "efgh", "xyz"}, 3},
      {"wider joins what wrapping split", 4, "abcdefghij\r\nxy", 8, {"abcdefgh", "ij", "xy"}, 2},
      {"the cursor keeps its place in a wrapped last line", 4, "abcdef", 3, {"abc", "def"}, 3},
      {"the cursor after CR goes to the start of the last row", 4, "abcdef\r", 2, {"ab", "cd", "ef"}, 0},
      {"rows a line feed began stay apart", 8, "ab\ncd", 3, {"ab", "  c", "d"}, 1},
  };
  for (const auto& c : cases) {
    TTerminalText text(c.width);
    text.Put(Bytes(c.input));
    text.SetWidth(c.newWidth);
    EXPECT_EQ(Rows(text), c.rows) << c.name;
    EXPECT_EQ(text.CursorColumn(), c.column) << c.name;
  }
  TTerminalText text(4, 3);
  text.Put(Bytes("abcdefgh"));
  text.SetWidth(2);
  EXPECT_EQ(Rows(text), (std::vector<std::string>{"cd", "ef", "gh"})) << "within the capacity";
  text.Put(Bytes("i"));
  EXPECT_EQ(Rows(text), (std::vector<std::string>{"ef", "gh", "i"})) << "new output at the new width";
}

}  // namespace
