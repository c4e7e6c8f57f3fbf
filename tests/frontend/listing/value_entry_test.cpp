#include "frontend/listing/value_entry.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "tests/sim/sim_test_target.h"

using namespace frontend;

namespace {

class ValueEntryTest : public ::testing::Test {
 protected:
  ValueEntryTest() {
    items.emplace_back("A=", 0xB105, 0xE0);
    items.emplace_back("B=", 0xB105, 0xF0);
    target.WriteSfr(0x12, 0xE0);
    target.WriteSfr(0x03, 0xF0);
  }

  bool Apply(const std::string& edited) {
    return ApplyValues(items, edited, target,
                       [this](const std::string& message) { shown.push_back(message); });
  }

  SimTestTarget sim;
  TTarget& target = sim.target;
  std::vector<core::TOperandItem> items;
  std::vector<std::string> shown;
};

TEST_F(ValueEntryTest, WritesEveryValueWhenAllFit) {
  EXPECT_TRUE(Apply("A=7f  B=30  "));
  EXPECT_EQ(target.ReadSfr(0xE0), 0x7F);
  EXPECT_EQ(target.ReadSfr(0xF0), 0x30);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ValueEntryTest, RefusesTheWholeEditWhenOneValueDoesNotFit) {
  struct Case {
    const char* edited;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"A=7F  B=3G  ", "B=", "3G"},
      {"A=7G  B=30  ", "A=", "7G"},
      {"A=7F  B=30", "B=", ""},   // the last value lost its blank
      {"A=7F  B30  ", "B=", ""},  // and here its "="
      {"A=7F", "A=", ""},
      {"", "A=", ""},
      {"A=7F  B=300 ", "B=", "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited);
    shown.clear();
    EXPECT_FALSE(Apply(c.edited));
    EXPECT_EQ(target.ReadSfr(0xE0), 0x12);
    EXPECT_EQ(target.ReadSfr(0xF0), 0x03);
    EXPECT_EQ(shown, std::vector<std::string>{InvalidValueMessage(c.name, c.value)});
  }
}

TEST_F(ValueEntryTest, TheRefusalNamesTheItemAndTheValueInThreeCentredLines) {
  EXPECT_EQ(
      InvalidValueMessage("A=", "7G"),
      platform::Utf8ToCp866("\x03Неверный ввод для A=\r\x03Значение= 7G игнорируем!\r\x03..Повторите ввод."));
  EXPECT_EQ(InvalidValueMessage("A=", "7G")[1], '\x8D');  // Н in code page 866
}

TEST_F(ValueEntryTest, MatchesValuesToItemsByPosition) {
  std::vector<core::TOperandItem> pointerAndBit;
  pointerAndBit.emplace_back("@R1=", 0x014E, 1);
  pointerAndBit.emplace_back("C=", 0x8103, 0x80D0);
  target.WriteInRam(0x40, 0x01);
  const std::string shownText =
      "@R1=" + pointerAndBit[0].ValueText(target) + " C=" + pointerAndBit[1].ValueText(target) + " ";
  EXPECT_EQ(shownText, "@R1=40\x1A[00..]  C=0 ");
  // The names are not read back: only the "=" signs and blanks place the values.
  EXPECT_TRUE(ApplyValues(pointerAndBit, "X=40\x1A[5A..]  Y=1 ", target, [](const std::string&) { FAIL(); }));
  EXPECT_EQ(target.ReadInRam(0x40), 0x5A);
  EXPECT_EQ(target.ReadSfr(0xD0) & 0x80, 0x80);
}

}  // namespace

// On the 8052 only the values the user changed are written: SBUF, shown as
// the receive buffer, is sent only when its own value was edited.
TEST(ValueEntryOn8052, ValuesLeftAsShownAreNotWrittenBack) {
  struct Case {
    const char* edited;
    std::uint8_t a;
    std::vector<std::uint8_t> transmitted;
  };
  const Case cases[] = {
      {"SBUF=00  A=7f  ", 0x7F, {}},
      {"SBUF=41  A=12  ", 0x12, {0x41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited);
    SimTestTarget sim;
    sim.target.UsePeripherals({}, nullptr);
    sim.Place(0x0000, {0x80, 0xFE});  // SJMP $
    sim.target.WriteSfr(0x12, 0xE0);
    std::vector<core::TOperandItem> items;
    items.emplace_back("SBUF=", 0xB105, 0x99);
    items.emplace_back("A=", 0xB105, 0xE0);
    EXPECT_TRUE(ApplyValues(items, c.edited, sim.target, [](const std::string&) { FAIL(); }));
    EXPECT_EQ(sim.target.ReadSfr(0xE0), c.a);
    for (int i = 0; i < 50; ++i) sim.target.Step();
    EXPECT_EQ(sim.target.TakeSerialOutput(), c.transmitted);
  }
}
