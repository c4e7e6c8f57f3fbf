// The program model on the SDCC example as SDCC builds it: one set of
// records for every file of the program, its bit variables placed.
#include "core/program/program_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/frontend/sdcc/sdcc_build.h"

using namespace core;

namespace {

class ProgramModelOnTheExample : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent(GetParam())) GTEST_SKIP() << "SDCC did not build the example";
    dir_ = SdccBuildDirectory(GetParam());
  }
  std::string In(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_P(ProgramModelOnTheExample, EveryFileOfTheProgramSharesItsRecords) {
  TProgramModel model(In("blink.cdb"));
  const std::shared_ptr<const TProgramRecords> records = model.ProgramRecords();
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(model.RecordsFor(In("blink.c")), records);
  EXPECT_EQ(model.RecordsFor(In("blink.rst")), records);
  // A file the records do not name, with no records beside it.
  EXPECT_EQ(model.RecordsFor(In("pulse.rst")), records);
  EXPECT_TRUE(records->Lines.MainStart());
}

TEST_P(ProgramModelOnTheExample, BitVariablesArePlacedByTheModulesListing) {
  TProgramModel model(In("blink.cdb"));
  const std::shared_ptr<const TProgramRecords> records = model.ProgramRecords();
  ASSERT_NE(records, nullptr);
  const auto led = std::find_if(records->Records.Symbols.begin(), records->Records.Symbols.end(),
                                [](const TCSymbol& symbol) { return symbol.Name == "led"; });
  ASSERT_NE(led, records->Records.Symbols.end());
  EXPECT_TRUE(led->Address);
}

TEST_P(ProgramModelOnTheExample, WithoutProgramRecordsTheOnesBesideTheFileServe) {
  TProgramModel model;
  EXPECT_EQ(model.ProgramRecords(), nullptr);
  const std::shared_ptr<const TProgramRecords> records = model.RecordsFor(In("blink.c"));
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(records->File, dir_ / "blink.cdb");
  EXPECT_EQ(model.RecordsFor(In("blink.rst")), records);
  EXPECT_EQ(model.RecordsFor(In("pulse.rst")), nullptr);
}

TEST_P(ProgramModelOnTheExample, EachModulesSymbolSetsAreReadOnce) {
  TProgramModel model(In("blink.cdb"));
  const std::shared_ptr<const TProgramRecords> records = model.ProgramRecords();
  std::error_code error;
  const auto sets = model.ModuleSymbols(In("blink.map"), "", records, {}, error);
  ASSERT_FALSE(error);
  // The map's SFRs and the records' C globals under their C names.
  EXPECT_TRUE(std::any_of(sets->SfrSymbols.begin(), sets->SfrSymbols.end(),
                          [](const std::string& entry) { return entry.ends_with(" _P1"); }));
  const auto holdsTotal = [](const TMapSymbolSets& each) {
    for (const TSymbolSet* set : {&each.DataSymbols, &each.XdataSymbols})
      if (std::any_of(set->begin(), set->end(), [](const std::string& entry) { return entry.ends_with(" total"); }))
        return true;
    return false;
  };
  EXPECT_TRUE(holdsTotal(*sets));
  EXPECT_EQ(model.ModuleSymbols(In("blink.map"), "", records, {}, error), sets);
  // A map that cannot be read says why, every time it is asked for.
  for (int time = 0; time < 2; ++time) {
    const auto none = model.ModuleSymbols(In("missing.map"), "", records, {}, error);
    EXPECT_TRUE(error);
    EXPECT_TRUE(holdsTotal(*none));  // the records' own, without the map
    EXPECT_NE(none, sets);
  }
  EXPECT_EQ(model.ModuleSymbols(In("blink.map"), "", records, {}, error), sets);
  EXPECT_FALSE(error);
}

INSTANTIATE_TEST_SUITE_P(Models, ProgramModelOnTheExample, ::testing::Values("small", "large"));

}  // namespace
