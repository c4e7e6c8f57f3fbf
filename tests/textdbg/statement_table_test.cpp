#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "listing_text.h"
#include "textdbg/comment_blanker.h"
#include "textdbg/plm_listing_reader.h"
#include "textdbg/statement_extent.h"
#include "textdbg/statement_table_builder.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

using namespace textdbg::testing;

struct BlankCase {
  std::string text;
  std::string blanked;
};

TEST(BlankCommentsAndStrings, BlanksCommentsAndStringsFromColumn15) {
  const std::vector<BlankCase> cases = {
      {"A = 1; /* it's \"x\" */ B = 2;", "A = 1;                B = 2;"},
      {"S = 'A;B';  T = 1;", "S =      ;  T = 1;"},
      // A "/*" inside quotes starts a comment, which hides the closing quote.
      {"S = '/*'; T = 1;", "S =             "},
  };
  for (const BlankCase& row : cases) {
    ModuleTables tables;
    tables.ListingLines = {Source(1, row.text)};
    tables.LineCount = 1;
    BlankCommentsAndStrings(tables);
    EXPECT_EQ(tables.Line(1).substr(14), row.blanked) << row.text;
  }
}

TEST(BlankCommentsAndStrings, CommentCarriesOverToTheNextLines) {
  ModuleTables tables;
  tables.ListingLines = {Source(1, "A = 1; /* one"), Source(0, "two THEN;"),
                         Source(2, "end */ B = 2;")};
  tables.LineCount = 3;
  BlankCommentsAndStrings(tables);
  EXPECT_EQ(tables.Line(1).substr(14), "A = 1;       ");
  EXPECT_EQ(tables.Line(2).substr(14), "         ");
  EXPECT_EQ(tables.Line(3).substr(14), "       B = 2;");
}

TEST(StatementEnd, SemicolonOrJustAfterThenWhicheverComesFirst) {
  struct Case {
    std::string line;
    std::size_t blanked;
    std::size_t end;
  };
  const std::vector<Case> cases = {
      {"IF X THEN Y = 1;", 0, 10},
      {"IF X THEN Y = 1;", 10, 16},
      {"A = 1; IF B then C = 2;", 0, 6},
      {"IF ATHENS THEN X = 1;", 0, 15},
      {"IF X", 0, 0},
      {"A = 1;", 6, 0},
  };
  for (const Case& row : cases)
    EXPECT_EQ(StatementEnd(row.line, row.blanked), row.end) << row.line << " / " << row.blanked;
}

ModuleTables FixtureTables() {
  ModuleTables tables;
  ReadListingFile("tests/fixtures/textdbg/SAMPLE.LST", tables);
  BlankCommentsAndStrings(tables);
  BuildStatementTableFromFile("tests/fixtures/textdbg/DEMO.MAP", tables);
  return tables;
}

TEST(BuildStatementTable, FixtureExtentsFollowTheMapsLineNumbers) {
  struct Expected {
    int number;
    const char* address;
    int firstLine, startCol, lastLine, endCol;
  };
  // Columns still count the 14-character number field of the lines.
  const Expected expected[] = {
      {1, "0000", 1, 15, 1, 26},    {10, "0006", 13, 17, 13, 46}, {11, "0008", 14, 19, 14, 35},
      {12, "0008", 15, 19, 15, 33}, {13, "000D", 16, 17, 16, 28}, {14, "000E", 18, 17, 18, 26},
      {15, "0011", 18, 28, 18, 37}, {16, "0017", 18, 39, 18, 47}, {17, "0019", 19, 17, 19, 34},
      {18, "001D", 19, 35, 19, 49}, {19, "0020", 20, 17, 20, 33}, {20, "0023", 21, 17, 21, 40},
      {21, "002A", 22, 17, 22, 27}, {22, "002D", 23, 17, 23, 23}, {23, "0031", 24, 17, 25, 24},
      {24, "003C", 26, 15, 26, 26},
  };
  const ModuleTables tables = FixtureTables();
  ASSERT_EQ(tables.Statements.size(), std::size(expected));
  auto statement = tables.Statements.begin();
  for (const Expected& row : expected) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(statement->Number, row.number);
    EXPECT_EQ(statement->Address, row.address);
    EXPECT_EQ(statement->FirstLine, row.firstLine);
    EXPECT_EQ(statement->StartCol, row.startCol);
    EXPECT_EQ(statement->LastLine, row.lastLine);
    EXPECT_EQ(statement->EndCol, row.endCol);
    ++statement;
  }
}

TEST(BuildStatementTable, FixtureSymbolLinesAreTheModulesSymbolsAndAllPublics) {
  const ModuleTables tables = FixtureTables();
  ASSERT_EQ(tables.MapSymbolLines.size(), 16u);
  EXPECT_EQ(tables.MapSymbolLines.front(), MapLine("C:0000H", "SEGMENT", "?PR?SAMPLE"));
  EXPECT_EQ(tables.MapSymbolLines[14], MapLine("-------", "ENDPROC", "ADDONE"));
  EXPECT_EQ(tables.MapSymbolLines.back(), MapLine("D:0030H", "PUBLIC", "EXTVAL"));
}

TextLines MapOf(const std::vector<std::string>& lineNumbers) {
  TextLines map = {MapLine("-------", "MODULE", "T"), MapLine("D:0008H", "SYMBOL", "A")};
  for (const std::string& entry : lineNumbers) map.push_back(MapLine("C:0000H", "LINE#", entry));
  map.push_back(MapLine("-------", "ENDMOD", "T"));
  return map;
}

std::string TerminationOf(const TextLines& source, const TextLines& map) {
  ModuleTables tables;
  tables.ListingLines = source;
  tables.LineCount = tables.ListingEnd = static_cast<int>(source.size());
  try {
    BuildStatementTable(map, "T.MAP", tables);
  } catch (const Termination& termination) {
    return termination.Message();
  }
  return "";
}

TEST(BuildStatementTable, FailuresEndWithTheirMessages) {
  const TextLines source = {Source(1, "T: DO;"), Source(2, "A = 1;"), Source(3, "END T;")};
  EXPECT_EQ(TerminationOf(source, MapOf({"1", "2", "9"})),
            "Problem in the recognizing of    9th operator!");
  EXPECT_EQ(TerminationOf({Source(1, "T: DO"), Source(2, "A = 1")}, MapOf({"1"})),
            "Problem in the recognizing of    1th operator!");
  EXPECT_EQ(TerminationOf({Source(1, "U: DO;")}, MapOf({"1"})), "Module U not found in T.MAP");
  EXPECT_EQ(TerminationOf(source, MapOf({})), "No line numbers of module T in T.MAP");
  TextLines unterminated = MapOf({"1", "2"});
  unterminated.pop_back();
  EXPECT_EQ(TerminationOf(source, unterminated), "No end of module T in T.MAP");
  EXPECT_EQ(TerminationOf(source, MapOf({"1", "2", "3"})), "");
  TextLines manyPublics = MapOf({"1", "2", "3"});
  for (int i = 0; i < 630; ++i)
    manyPublics.push_back(MapLine("D:0030H", "PUBLIC", "P" + std::to_string(i)));
  EXPECT_EQ(TerminationOf(source, manyPublics), "Too many symbol lines in the map! Must be 630.");
}

TEST(BuildStatementTable, PageTitleLinesHoldNoStatementText) {
  ModuleTables tables;
  tables.ListingLines = {Source(1, "T: DO;"),
                         Source(2, "A = 1; B = 2;"),
                         "",
                         "\fPL/M-51 COMPILER    T      THEN    PAGE   2",
                         "",
                         Source(4, "C = 3;"),
                         Source(5, "END T;")};
  tables.LineCount = tables.ListingEnd = 7;
  BuildStatementTable(MapOf({"1", "2", "3", "4", "5"}), "T.MAP", tables);
  std::vector<std::pair<int, int>> starts;
  for (const TStatement& statement : tables.Statements)
    starts.push_back({statement.Number, statement.FirstLine});
  EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}, {4, 6}, {5, 7}}));
}

TEST(BuildStatementTable, InconsistentNumberingOfASharedLineIgnoresTheMapLine) {
  ModuleTables tables;
  // Line 2 holds two statements, so line 5 should have been numbered 4.
  tables.ListingLines = {Source(1, "T: DO;"), Source(2, "A = 1; B = 2;"), Source(5, "END T;")};
  tables.LineCount = tables.ListingEnd = 3;
  BuildStatementTable(MapOf({"1", "2", "3", "5"}), "T.MAP", tables);
  std::vector<int> numbers;
  for (const TStatement& statement : tables.Statements) numbers.push_back(statement.Number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5}));
}

}  // namespace
}  // namespace textdbg
