// Break conditions on the SDCC example's C globals as SDCC builds it, in
// the small model and in the large one, on the simulator.
#include "core/breakpoints/c_variable_names.h"

#include <gtest/gtest.h>

#include <variant>

#include "core/program/program_model.h"
#include "core/variables/records_variables.h"
#include "core/variables/target_memory.h"
#include "target/target.h"
#include "tests/frontend/sdcc/sdcc_build.h"

using namespace core;

namespace {

// Checks that C names in break conditions lead to the memory that SDCC gave the variables, once
// for each memory model. SetUp reads the build's records into program_, Parse offers those names
// to the condition parser, and the tests write the target at the recorded addresses before
// evaluating. Where the example has not been built, the tests are skipped.
class CVariableConditions : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent(GetParam())) GTEST_SKIP() << "SDCC did not build the example";
    model_.emplace((SdccBuildDirectory(GetParam()) / "blink.cdb").string());
    records_ = model_->ProgramRecords();
    ASSERT_NE(records_, nullptr);
    program_ = VariablesOfRecords(records_->Records);
  }

  // Names are looked up as seen from the start of main, or from address 0 when the records give no
  // such start.
  std::variant<TBreakCondition, std::string> Parse(const std::string& text) {
    return TBreakCondition::Parse(text, CVariableNames(program_, records_->Lines.MainStart().value_or(0)));
  }

  const TCVariable& Variable(const std::string& name) {
    const TCVariable* variable = program_.Find(name, 0);
    EXPECT_NE(variable, nullptr) << name;
    return *variable;
  }

  // Empty until SetUp, because the path of the records depends on the test parameter.
  std::optional<TProgramModel> model_;
  std::shared_ptr<const TProgramRecords> records_;
  TProgramVariables program_;
  TTarget target_{TargetHost{}};
};

TEST_P(CVariableConditions, GlobalsAndBitsAreReadWhereTheRecordsPlaceThem) {
  TTargetMemory memory(target_);
  const TCVariable& total = Variable("total");
  // The same global lies in external or in direct memory depending on the model, so the space
  // comes from its record.
  const TSpace space = total.Storage == TStorage::Xdata ? TSpace::Xdata : TSpace::Direct;
  // The low byte goes first: 34H here and 12H one address higher read back as 1234H.
  memory.Write(space, *total.Address, 0x34);
  memory.Write(space, static_cast<std::uint16_t>(*total.Address + 1), 0x12);
  const auto condition = Parse("total == 1234H && ticks == 0");
  ASSERT_TRUE(std::holds_alternative<TBreakCondition>(condition)) << std::get<std::string>(condition);
  EXPECT_TRUE(std::get<TBreakCondition>(condition).Holds(target_));

  const auto led = Parse("led");
  ASSERT_TRUE(std::holds_alternative<TBreakCondition>(led)) << std::get<std::string>(led);
  EXPECT_FALSE(std::get<TBreakCondition>(led).Holds(target_));
  // A bit address names a bit in the bytes from 20H on: bit address 0BH, for example, is byte 21H,
  // mask 08H.
  const auto byte = static_cast<std::uint16_t>(0x20 + (*Variable("led").Address >> 3));
  target_.WriteInRam(static_cast<std::uint8_t>(1u << (*Variable("led").Address & 7)), byte);
  EXPECT_TRUE(std::get<TBreakCondition>(led).Holds(target_));
}

TEST_P(CVariableConditions, LocalsAndArraysAreNoNames) {
  for (const char* text : {"n == 1", "history == 0"}) {
    const auto condition = Parse(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(condition)) << text;
    EXPECT_NE(std::get<std::string>(condition).find("unknown name"), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, CVariableConditions, ::testing::Values("small", "large"));

}  // namespace
