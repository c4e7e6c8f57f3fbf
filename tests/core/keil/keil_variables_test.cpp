// The variables of a C51 program, from its linker map and from its absolute
// object (the shared real-data folder; skipped when it is absent): delay()
// has one local, int k, kept in R6 and R7 of bank 0; led is the port bit
// P1.0. The map gives no types, the object gives k's.
#include <gtest/gtest.h>

#include <array>

#include "core/keil/keil_debug_records.h"
#include "core/variables/expression_resolver.h"
#include "core/variables/records_variables.h"
#include "core/variables/value_text.h"
#include "core/variables/value_writer.h"
#include "tests/frontend/listing/fixture_lines.h"

namespace {

using namespace core;

constexpr std::uint16_t kInDelay = 0x0021;
constexpr std::uint16_t kInMain = 0x0044;

class TInternalMemory : public TMemoryAccess {
 public:
  std::uint8_t Read(TSpace, std::uint16_t address) override { return bytes_[address & 0xFF]; }
  void Write(TSpace, std::uint16_t address, std::uint8_t value) override { bytes_[address & 0xFF] = value; }

 private:
  std::array<std::uint8_t, 0x100> bytes_{};
};

struct Case {
  const char* file;
  const char* kType;
  const char* kValue;  // with R6 = 01h, R7 = 02h
  const char* ledType;
  const char* kWritten;
  std::uint8_t r6AfterWrite;
};

class KeilVariables : public ::testing::TestWithParam<Case> {};

TEST_P(KeilVariables, DelaysLocalIsOfferedThereAndNamesResolve) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const Case& c = GetParam();
  const auto records = keil::ReadKeilRecords(*dir + "/keil-bl51-at89c4051/" + c.file);
  ASSERT_TRUE(records);
  const TProgramVariables variables = VariablesOfRecords(*records);

  const std::vector<const TCVariable*> locals = variables.LocalsAt(kInDelay);
  ASSERT_EQ(locals.size(), 1u);
  EXPECT_EQ(locals[0]->Name, "k");
  EXPECT_TRUE(variables.LocalsAt(kInMain).empty());

  TInternalMemory memory;
  memory.Write(TSpace::Direct, 6, 0x01);
  memory.Write(TSpace::Direct, 7, 0x02);
  const TCResolution k = ResolveExpression(variables, "k", kInDelay, memory);
  ASSERT_TRUE(k.Value) << k.Error;
  EXPECT_EQ(CTypeName(k.Value->Type), c.kType);
  EXPECT_EQ(PlaceText(k.Value->Place), "D:0x06");
  EXPECT_EQ(ValueText(variables, *k.Value, memory), c.kValue);
  EXPECT_EQ(WriteValue(variables, *k.Value, c.kWritten, memory), "");
  EXPECT_EQ(memory.Read(TSpace::Direct, 6), c.r6AfterWrite);

  memory.Write(TSpace::Direct, 0x90, 0x01);
  const TCResolution led = ResolveExpression(variables, "led", kInMain, memory);
  ASSERT_TRUE(led.Value) << led.Error;
  EXPECT_EQ(CTypeName(led.Value->Type), c.ledType);
  EXPECT_EQ(PlaceText(led.Value->Place), "B:0x90");
  EXPECT_EQ(ValueText(variables, *led.Value, memory), "1");
}

INSTANTIATE_TEST_SUITE_P(
    MapAndObject, KeilVariables,
    ::testing::Values(Case{"Test_89C4051.M51", "unsigned char (no type record)", "1 '\\x01'", "__bit (no type record)", "5", 0x05},
                      Case{"Test_89C4051", "int", "258", "__bit", "0x0305", 0x03}));

}  // namespace
