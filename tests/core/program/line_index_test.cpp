// The index of C lines and code addresses on the SDCC example as SDCC
// builds it, in the small model and in the large one with reentrant
// functions.
#include "core/program/line_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "tests/frontend/sdcc/sdcc_build.h"

using namespace core;

namespace {

class LineIndexOnTheExample : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent(GetParam())) GTEST_SKIP() << "SDCC did not build the example";
    const std::filesystem::path dir = SdccBuildDirectory(GetParam());
    ASSERT_FALSE(ReadDebugRecords((dir / "blink.cdb").string(), records_));
    std::ifstream source(dir / "blink.c");
    for (std::string line; std::getline(source, line);) source_.push_back(line);
    index_ = TLineIndex(records_);
  }

  // The number of the first source line holding the fragment.
  int LineWith(const std::string& fragment) const {
    for (std::size_t n = 0; n < source_.size(); ++n)
      if (source_[n].find(fragment) != std::string::npos) return static_cast<int>(n) + 1;
    ADD_FAILURE() << "no line holds " << fragment;
    return 0;
  }

  std::uint16_t FirstAddressOf(const std::string& fragment) const {
    const std::vector<std::uint16_t> addresses = index_.AddressesOf("blink.c", LineWith(fragment));
    EXPECT_FALSE(addresses.empty()) << fragment;
    return addresses.empty() ? 0 : addresses.front();
  }

  int ShownLineAt(std::uint16_t address) const {
    const TSourceLine* line = index_.LineStartingAt(address);
    return line ? line->Line : 0;
  }

  TDebugRecords records_;
  std::vector<std::string> source_;
  TLineIndex index_;
};

TEST_P(LineIndexOnTheExample, EveryLineStartShowsALineOfItsAddress) {
  std::set<std::uint16_t> starts;
  for (const TCLine& record : records_.Lines) {
    starts.insert(record.Address);
    ASSERT_TRUE(index_.LineStarts().Contains(record.Address));
    const std::vector<std::uint16_t> addresses = index_.AddressesOf(record.File, ShownLineAt(record.Address));
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), record.Address), addresses.end()) << record.Line;
  }
  EXPECT_EQ(index_.LineStarts().Count(), starts.size());
}

TEST_P(LineIndexOnTheExample, AFunctionEnteredShowsItsFirstStatementNotItsHeader) {
  ASSERT_TRUE(index_.MainStart());
  EXPECT_EQ(ShownLineAt(*index_.MainStart()), LineWith("total = 0"));
  // The header still begins code there, for a break point set on it.
  EXPECT_EQ(FirstAddressOf("void main(void)"), *index_.MainStart());
}

TEST_P(LineIndexOnTheExample, ALineOfSeveralPartsIsShownAtEachOfThem) {
  const std::vector<std::uint16_t> parts = index_.AddressesOf("blink.c", LineWith("for (n = 0"));
  ASSERT_GE(parts.size(), 2u);
  for (const std::uint16_t address : parts) EXPECT_EQ(ShownLineAt(address), LineWith("for (n = 0")) << address;
}

TEST_P(LineIndexOnTheExample, AnAddressInsideALineIsHeldByItInItsFunction) {
  const std::uint16_t history = FirstAddressOf("history[ticks & 3]");
  EXPECT_EQ(ShownLineAt(static_cast<std::uint16_t>(history + 1)), 0);
  const TSourceLine* holder = index_.LineHolding(static_cast<std::uint16_t>(history + 1));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Line, LineWith("history[ticks & 3]"));
  const TCFunction* function = index_.FunctionAt(history);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->Name, "main");
  // The start-up code before the functions has no line and no function.
  EXPECT_EQ(index_.FunctionAt(0), nullptr);
  EXPECT_EQ(index_.LineHolding(0), nullptr);
}

TEST_P(LineIndexOnTheExample, AnAddressIsInTheFunctionAndBlockOfItsLine) {
  // One byte into a line's code: the line holding it decides the block.
  const auto scopeOf = [&](const char* fragment) {
    const std::optional<TCodeScope> scope = index_.ScopeAt(static_cast<std::uint16_t>(FirstAddressOf(fragment) + 1));
    EXPECT_TRUE(scope && scope->Function) << fragment;
    return scope.value_or(TCodeScope{});
  };
  const TCodeScope mainBody = scopeOf("total = 0");
  const TCodeScope loopBody = scopeOf("history[ticks & 3]");
  const TCodeScope forLine = scopeOf("for (n = 0");
  const TCodeScope forBody = scopeOf("sum += n");
  ASSERT_TRUE(mainBody.Function && loopBody.Function && forLine.Function && forBody.Function);
  EXPECT_EQ(mainBody.Function->Name, "main");
  EXPECT_EQ(loopBody.Function->Name, "main");
  EXPECT_EQ(forBody.Function->Name, "wait");
  // A loop's body is a block inside the block of the loop.
  EXPECT_GE(mainBody.Level, 1);
  EXPECT_GT(loopBody.Level, mainBody.Level);
  EXPECT_NE(loopBody.Block, mainBody.Block);
  EXPECT_GT(forBody.Level, forLine.Level);
  EXPECT_NE(forBody.Block, forLine.Block);
  // Where the loop's first statement begins at the loop's own line, the
  // code there is the statement's, in the inner block.
  EXPECT_EQ(index_.ScopeAt(FirstAddressOf("ticks++"))->Level, loopBody.Level);
  EXPECT_FALSE(index_.ScopeAt(0));
}

INSTANTIATE_TEST_SUITE_P(Models, LineIndexOnTheExample, ::testing::Values("small", "large"));

}  // namespace
