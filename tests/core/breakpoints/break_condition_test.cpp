// Break conditions read from text and tested on the simulator's registers
// and memories.
#include "core/breakpoints/break_condition.h"

#include <gtest/gtest.h>

#include "target/target.h"

using namespace core;

namespace {

// Runs condition texts through TBreakCondition::Parse and tests what comes out against a target
// set up by hand. The constructor gives registers, both internal RAM views, external memory and
// code memory distinct values, so a read from the wrong place gives a wrong result. The fixture's
// Holds parses and evaluates in one go, while the error cases call Parse directly and compare the
// whole message.
struct BreakConditions : ::testing::Test {
  TTarget target{TargetHost{}};
  BreakConditions() {
    target.WriteSfr(0x12, 0xE0);        // A
    target.WriteSfr(0x08, 0xD0);        // PSW: bank 1
    target.WriteInRam(0x0F, 0x0F);      // R7 of bank 1
    target.WriteInRam(0x07, 0x99);      // R7 of bank 0
    target.WriteInRam(0x5A, 0x81);      // above the direct RAM
    target.WriteSfr(0x40, 0x81);        // SP
    target.WriteAux(0x77, 0x1234);
    target.WriteCode(0x02, 0x0000);
    target.WriteSfr(0x34, 0x82);        // DPL
    target.WriteSfr(0x12, 0x83);        // DPH
    target.PC = 0x0123;
  }

  // A text that does not parse is reported as a failure and not just returned as false, so a case
  // that expects false cannot pass on a syntax error.
  bool Holds(const std::string& text, const TNameLookup& lookup = {}) {
    auto parsed = TBreakCondition::Parse(text, lookup);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
      ADD_FAILURE() << text << ": " << *error;
      return false;
    }
    return std::get<TBreakCondition>(parsed).Holds(target);
  }
};

// A holds 12H, binary 0001 0010, so ACC.4 is set and ACC.0 clear. D:81H reads SP, but I:81H reads
// the RAM byte behind the same address. The last case needs && to bind tighter than ||: grouped
// from the left it would be false.
TEST_F(BreakConditions, RegistersMemoriesAndNumbersCompare) {
  const struct {
    const char* text;
    bool holds;
  } cases[] = {
      {"A == 12H", true},         {"a == 18", true},           {"A == 0x12", true},
      {"A != 12H", false},        {"A < 13H && A > 11H", true}, {"A <= 11H || A >= 13H", false},
      {"R7 == 0FH", true},        {"R7 == 99H", false},        {"RS0", true},
      {"RS1", false},             {"!RS1 && RS0", true},       {"ACC.4", true},
      {"ACC.0", false},           {"SP == 40H", true},         {"DPTR == 1234H", true},
      {"PC == 123H", true},       {"D:81H == 40H", true},      {"I:81H == 5AH", true},
      {"X:1234H == 77H", true},   {"C:0 == 2", true},          {"D:0D0H.3", true},
      {"(A == 1 || R7 == 0FH) && SP == 40H", true},            {"A", true},
      {"!(A == 12H)", false},     {"A == 12H || 1 == 0 && 0", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Holds(c.text), c.holds) << c.text;
}

TEST_F(BreakConditions, OtherNamesComeFromTheLookup) {
  const TNameLookup lookup = [](std::string_view name) -> std::optional<TValuePlace> {
    if (name == "counter") return TValuePlace{TMemorySpace::External, 0x1234, 1, 0};
    if (name == "P1") return TValuePlace{TMemorySpace::Direct, 0x90, 1, 0};
    return std::nullopt;
  };
  EXPECT_TRUE(Holds("counter == 77H", lookup));
  // FEH leaves only bit 0 of the port clear, so P1.0 is false and P1.1 true.
  target.WriteSfr(0xFE, 0x90);
  EXPECT_FALSE(Holds("P1.0", lookup));
  EXPECT_TRUE(Holds("P1.1", lookup));
}

// Columns count from 1, and a text that ends too early is reported one past its end: "A ==" has
// four characters, so the error is at column 5. For "ACC.8" the column is that of the dot, not of
// the digit.
TEST_F(BreakConditions, TextsThatAreNoConditionSayWhereAndWhy) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "column 1: a number, a name, a memory read or '(' expected"},
      {"A ==", "column 5: a number, a name, a memory read or '(' expected"},
      {"A == 12H )", "column 10: '&&', '||' or the end expected"},
      {"(A == 1", "column 8: ')' expected"},
      {"speed > 3", "column 1: unknown name speed"},
      {"A == 1FFFFH", "column 6: not a number from 0 to 0FFFFH: 1FFFFH"},
      {"A == 12G", "column 6: not a number from 0 to 0FFFFH: 12G"},
      {"D:100H == 0", "column 3: internal RAM ends at 0FFH"},
      {"X: == 0", "column 4: an address expected after the space letter"},
      {"ACC.8", "column 4: a bit number 0-7 expected after '.'"},
      {"CY.1", "column 3: a bit has no bits"},
      {"A = 1", "column 3: unexpected '='"},
  };
  for (const auto& c : cases) {
    auto parsed = TBreakCondition::Parse(c.text);
    const std::string* error = std::get_if<std::string>(&parsed);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(*error, c.error) << c.text;
  }
}

}  // namespace
