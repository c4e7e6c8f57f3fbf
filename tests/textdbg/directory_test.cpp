// The variable directory and the occurrence lists, built from the fixture
// module as start-up builds them, and the recognition rules on small tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "listing_text.h"
#include "platform/scripted_input.h"
#include "textdbg/directory_builder.h"
#include "textdbg/occurrence_finder.h"
#include "textdbg/startup.h"
#include "textdbg/termination.h"
#include "textdbg/variable_recogniser.h"

namespace textdbg {
namespace {

using namespace textdbg::testing;

class FixtureSession : public ::testing::Test {
 protected:
  void SetUp() override {
    session.commandLine = {"tests/fixtures/textdbg/demo", "tests/fixtures/textdbg/sample", ""};
    StartUp(session);
  }
  const TStatement& StatementNumbered(int number) {
    for (const TStatement& statement : session.tables.Statements)
      if (statement.Number == number) return statement;
    throw std::runtime_error("no statement " + std::to_string(number));
  }

  platform::ScriptedInput input;
  NullTarvikScreen screen;
  TarvikSession session{input, screen};
};

TEST_F(FixtureSession, VariableRecordsCarryLocationOffsetDimensionSizeAndDescription) {
  struct Expected {
    const char* description;
    const char* location;
    int offset, dimension, size;
  };
  const Expected expected[] = {
      {"BUF is BYTE ARRAY(4) at D:000DH  ", "D:000DH  ", 0, 4, 4},
      {"BV is BYTE BASED(PTR) at ????", "????", 0, 0, 1},
      {"COUNT is BYTE at D:0008H  ", "D:0008H  ", 0, 0, 1},
      {"EXTVAL is BYTE EXTERNAL(0) at D:0030H  ", "D:0030H  ", 0, 0, 1},
      {"FLAG is BIT at B:0020H.0", "B:0020H.0", 0, 0, 1},
      {"HI is BYTE MEMBER OF REC; OFFSET=1 at D:000BH  ", "D:000BH  ", 1, 0, 1},
      {"LO is BYTE MEMBER OF REC; OFFSET=0 at D:000BH  ", "D:000BH  ", 0, 0, 1},
      {"PAR is BYTE PARAMETER at D:0012H  ", "D:0012H  ", 0, 0, 1},
      {"PTR is BYTE at D:0011H  ", "D:0011H  ", 0, 0, 1},
      {"REC is STRUCTURE at D:000BH  ", "D:000BH  ", 0, 0, 2},
      {"TOTAL is WORD at D:0009H  ", "D:0009H  ", 0, 0, 2},
  };
  const auto& variables = session.tables.Variables;
  ASSERT_EQ(variables.size(), std::size(expected));
  for (std::size_t v = 0; v < variables.size(); ++v) {
    SCOPED_TRACE(expected[v].description);
    EXPECT_EQ(variables[v].Description, expected[v].description);
    EXPECT_EQ(variables[v].Location, expected[v].location);
    EXPECT_EQ(variables[v].Offset, expected[v].offset);
    EXPECT_EQ(variables[v].Dimension, expected[v].dimension);
    EXPECT_EQ(variables[v].Size, expected[v].size);
    EXPECT_EQ(variables[v].ZoomIndex, 0);
  }
}

TEST_F(FixtureSession, OccurrencesAreSortedByLineAndColumnInEveryStatement) {
  struct Expected {
    int statement;
    std::vector<std::array<int, 4>> occurrences;  // line, column, length, variable
  };
  // Variables: 1 BUF, 2 BV, 3 COUNT, 4 EXTVAL, 5 FLAG, 6 HI, 7 LO, 8 PAR,
  // 9 PTR, 10 REC, 11 TOTAL.
  const Expected expected[] = {
      {0, {}},
      {10, {{13, 23, 3, 8}}},
      {12, {{15, 12, 3, 8}}},
      {13, {}},
      {14, {{18, 3, 5, 3}}},
      {15, {{18, 14, 5, 11}}},
      {16, {{18, 25, 4, 5}}},
      {17, {{19, 6, 5, 3}}},
      {18, {{19, 21, 3, 1}, {19, 30, 5, 3}}},
      {19, {{20, 3, 3, 10}, {20, 7, 2, 7}, {20, 12, 7, 4}}},
      {20, {{21, 3, 3, 10}, {21, 7, 2, 6}, {21, 20, 5, 3}}},
      {21, {{22, 3, 3, 9}, {22, 10, 3, 1}}},
      {22, {{23, 3, 2, 2}}},
      {23, {{24, 3, 5, 11}, {24, 11, 5, 11}, {25, 5, 5, 3}}},
  };
  const StatementList& statements = session.tables.Statements;
  ASSERT_EQ(statements.size(), std::size(expected));
  auto statement = statements.begin();
  for (const Expected& row : expected) {
    SCOPED_TRACE(row.statement);
    EXPECT_EQ(statement->Number, row.statement);
    std::vector<std::array<int, 4>> found;
    for (const TOccurrence& o : statement->Occurrences)
      found.push_back({o.Line, o.Col, o.Len, o.VarIndex});
    EXPECT_EQ(found, row.occurrences);
    ++statement;
  }
}

TEST_F(FixtureSession, StatementExtentsAreColumnsOfTheSourceWithoutItsNumberField) {
  const TStatement& then = StatementNumbered(17);
  EXPECT_EQ(
      session.tables.Line(then.FirstLine).substr(then.StartCol - 1u, then.EndCol - then.StartCol),
      "IF COUNT > 0 THEN");
  const TStatement& twoLines = StatementNumbered(23);
  EXPECT_EQ(twoLines.FirstLine, 24);
  EXPECT_EQ(twoLines.LastLine, 25);
  EXPECT_EQ(twoLines.EndCol, 10);
  EXPECT_EQ(session.tables.Line(2), "  DECLARE COUNT BYTE;        /* it's the \"counter\" */");
  EXPECT_EQ(session.tables.ListingEnd, session.tables.LineCount);
  EXPECT_TRUE(session.tables.MapSymbolLines.empty());
}

TEST_F(FixtureSession, StatementAddressesAreMarkedAndUnloadedAddressesFlagged) {
  const auto& flags = session.simulator.AddressFlags;
  EXPECT_EQ(flags[0x0000], 0x00);  // statement 1 gave way to the power-on record
  EXPECT_EQ(flags[0x0006], afStatement);
  EXPECT_EQ(flags[0x0008], afStatement);
  EXPECT_EQ(flags[0x0007], 0x00);
  EXPECT_EQ(flags[0x003C], 0x00);  // the module's end record is dropped
  EXPECT_EQ(flags[0x003E], afUnloaded);
  EXPECT_EQ(session.simulator.core.memory.code[0x003C], 0x80);
  EXPECT_EQ(session.simulator.core.memory.code[0x003E], 0xFF);
  EXPECT_EQ(session.currentStatement, &session.tables.Statements.front());
  EXPECT_EQ(session.points.start, session.powerOn);
}

// Tables with the given cross-reference lines and map symbol lines.
ModuleTables RecognitionTables(const TextLines& table, const TextLines& mapLines) {
  ModuleTables tables;
  tables.ListingLines = {"T: DO;"};
  tables.ListingLines.insert(tables.ListingLines.end(), table.begin(), table.end());
  tables.LineCount = 1;
  tables.ListingEnd = static_cast<int>(tables.ListingLines.size());
  tables.MapSymbolLines = mapLines;
  RecogniseVariables(tables);
  return tables;
}

TEST(RecogniseVariables, ScalarTakesItsMapLineSoTheNextEntryOfTheNameTakesTheNext) {
  const ModuleTables tables = RecognitionTables(
      {Entry("N", "BYTE"), References("2"), Entry("N", "WORD", 2), References("3")},
      {MapLine("D:0008H", "SYMBOL", "N"), MapLine("D:0010H", "SYMBOL", "N")});
  ASSERT_EQ(tables.Variables.size(), 2u);
  EXPECT_EQ(tables.Variables[0].Location, "D:0008H  ");
  EXPECT_EQ(tables.Variables[1].Location, "D:0010H  ");
}

TEST(RecogniseVariables, ParameterAtTheEndOfTheAttributesTakesTheLineInsideItsProcedure) {
  const ModuleTables tables =
      RecognitionTables({Entry("P", "BYTE PARAMETER"), References("4 5")},
                        {MapLine("D:0008H", "SYMBOL", "P"), MapLine("-------", "PROC", "F"),
                         MapLine("D:0012H", "SYMBOL", "P"), MapLine("-------", "ENDPROC", "F")});
  ASSERT_EQ(tables.Variables.size(), 1u);
  EXPECT_EQ(tables.Variables[0].Location, "D:0012H  ");
}

TEST(RecogniseVariables, ExternalTakesOnlyAPublicLine) {
  const ModuleTables tables =
      RecognitionTables({Entry("E", "WORD EXTERNAL(1)", 2), References("4")},
                        {MapLine("D:0008H", "SYMBOL", "E"), MapLine("D:0040H", "PUBLIC", "E")});
  EXPECT_EQ(tables.Variables.at(0).Location, "D:0040H  ");
}

TEST(RecogniseVariables, OnlyVariableTypesMakeRecordsAndTheTableHoldsOneHundred) {
  EXPECT_TRUE(
      RecognitionTables(
          {Entry("L", "LABEL"), References("4"), Entry("F", "PROCEDURE BYTE"), References("4")}, {})
          .Variables.empty());
  TextLines many;
  for (int i = 0; i < 101; ++i) {
    many.push_back(Entry("V" + std::to_string(i), "BYTE"));
    many.push_back(References("4"));
  }
  EXPECT_THROW(RecognitionTables(many, {}), Termination);
}

TEST(FindOccurrences, NamesAreMatchedWithTheirDollarSignsRemoved) {
  ModuleTables tables;
  tables.ListingLines = {"T: DO;", "A$$B = AB + A$B$; X = AB;", Entry("AB", "BYTE"),
                         References("2")};
  tables.LineCount = 2;
  tables.ListingEnd = 4;
  tables.Variables.push_back({});
  tables.Variables[0].ZoomIndex = 3;
  TStatement statement;
  statement.Number = 2;
  statement.FirstLine = statement.LastLine = 2;
  statement.StartCol = 1;
  statement.EndCol = 17;
  tables.Statements.push_back(statement);
  FindOccurrences(tables);
  std::vector<std::pair<int, int>> found;
  for (const TOccurrence& o : tables.Statements.front().Occurrences)
    found.push_back({o.Col, o.Len});
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{1, 4}, {8, 2}, {13, 4}}));
}

TEST(ThinStatementList, OnlyTheLastOfARunOfEqualAddressesStaysAndTheEndsGo) {
  struct Case {
    std::vector<std::string> addresses;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {{"0000", "0003", "0003", "0008", "0010"}, {"0003", "0008"}},
      {{"0000", "0003", "0005"}, {"0003"}},
      {{"0000", "0003"}, {"0000"}},
      {{"0000"}, {}},
  };
  for (const Case& row : cases) {
    StatementList statements;
    std::int16_t number = 1;
    for (const std::string& address : row.addresses) {
      TStatement statement;
      statement.Number = number++;
      statement.Address = address;
      statements.push_back(statement);
    }
    ThinStatementList(statements);
    std::vector<std::string> kept;
    for (const TStatement& statement : statements) kept.push_back(statement.Address);
    EXPECT_EQ(kept, row.kept) << ::testing::PrintToString(row.addresses);
  }
}

}  // namespace
}  // namespace textdbg
