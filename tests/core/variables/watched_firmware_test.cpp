// The variables of a firmware as SDCC builds it (small model; large model
// with reentrant functions), run on the simulator to lines of its main
// loop and its functions, read through the target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/variables/expression_resolver.h"
#include "core/variables/records_variables.h"
#include "core/variables/target_memory.h"
#include "core/variables/value_text.h"
#include "platform/files/text_file_reader.h"
#include "target/run_request.h"
#include "target/target.h"

using namespace core;

namespace {

// Without the environment variable the path is relative to the directory the test runs in.
std::filesystem::path BuildOf(const std::string& variant) {
  const char* binary = std::getenv("PROJECT_BINARY_DIR");
  return std::filesystem::path(binary ? binary : "build-test") / "watched_fixture" / variant;
}

class WatchedFirmware : public ::testing::TestWithParam<const char*> {
 protected:
  // A skip here also keeps the test's body from running. The enums are added after the variables
  // have been made from the records, because they attach to variables already in program_.
  void SetUp() override {
    const std::filesystem::path dir = BuildOf(GetParam());
    if (!std::filesystem::exists(dir / "watched.ihx")) GTEST_SKIP() << "SDCC did not build the firmware";
    platform::TextFileReader hex((dir / "watched.ihx").string());
    std::string line;
    while (hex.ReadLine(line)) target_.LoadHexLine(line);
    // A result that tests true means the records could not be read.
    ASSERT_FALSE(ReadDebugRecords((dir / "watched.cdb").string(), records_));
    program_ = VariablesOfRecords(records_);
    TakeSourceEnums({(dir / "watched.c").string()}, program_);
    std::ifstream source(dir / "watched.c");
    while (std::getline(source, line)) source_.push_back(line);
    target_.ResetCpu();
  }

  // Returns the address of the first line record, in the order of the records, whose source line
  // holds the fragment. Line numbers start at 1 and source_ at 0, hence the bounds check and the -
  // 1. Without a match the test is marked failed but goes on with address 0.
  std::uint16_t LineWith(const std::string& fragment) {
    for (const TCLine& line : records_.Lines)
      if (line.Line >= 1 && static_cast<std::size_t>(line.Line) <= source_.size() &&
          source_[static_cast<std::size_t>(line.Line) - 1].find(fragment) != std::string::npos)
        return line.Address;
    ADD_FAILURE() << "no C line holds " << fragment;
    return 0;
  }

  // Stops before the line's first instruction runs. The step limit ends a run that never gets
  // there, and pc_ moves only after a good stop, since Shown takes the scope of locals from it.
  void RunTo(const std::string& fragment) {
    const std::uint16_t address = LineWith(fragment);
    RunRequest request = RunRequest::ToAddress(address);
    request.stepLimit = 1000000;
    ASSERT_EQ(target_.Run(request).reason, StopReason::kStopPoint) << fragment;
    pc_ = address;
  }

  std::string Shown(const std::string& text) {
    const TCResolution resolution = ResolveExpression(program_, text, pc_, memory_);
    return resolution.Value ? ValueText(program_, *resolution.Value, memory_) : "error: " + resolution.Error;
  }

  TTarget target_{TargetHost{}};
  // Built from target_, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  TTargetMemory memory_{target_};
  TDebugRecords records_;
  TProgramVariables program_;
  std::vector<std::string> source_;
  std::uint16_t pc_ = 0;
};

TEST_P(WatchedFirmware, GlobalsAfterMainHasSetThem) {
  // The second stop comes after one whole pass of the loop, before ticks is raised again, so ticks
  // is 1.
  RunTo("ticks++");
  RunTo("ticks++");
  EXPECT_EQ(Shown("st"), "{min = 3, max = -2, state = STOPPED}");
  EXPECT_EQ(Shown("st.max"), "-2");
  EXPECT_EQ(Shown("samples"), "{0, 100, 200, 300}");
  EXPECT_EQ(Shown("*cursor"), "100");
  EXPECT_EQ(Shown("name"), "\"probe\"");
  EXPECT_EQ(Shown("ticks"), "1");
  EXPECT_EQ(Shown("calls"), "1");
  // The average of the four samples, 600 / 4 = 150, has been added to big once.
  EXPECT_EQ(Shown("big"), std::to_string(-100000 + 150));
  EXPECT_EQ(Shown("now"), "RUNNING");
  EXPECT_EQ(Shown("BIG"), "error: BIG is not a variable of the program");
}

TEST_P(WatchedFirmware, LocalsOfAverageWhereverTheCompilerKeptThem) {
  // Each stop is before the addition. At the third, samples[0] and samples[1] have been added: 0 +
  // 100 = 100.
  RunTo("sum += samples[i]");
  RunTo("sum += samples[i]");
  RunTo("sum += samples[i]");
  // Two passes of the loop are done.
  EXPECT_EQ(Shown("sum"), "100");
  EXPECT_EQ(Shown("count"), "4");
  // The loop is over, and sum is 0 + 100 + 200 + 300 = 600.
  RunTo("return sum / count");
  EXPECT_EQ(Shown("sum"), "600");
  // main's k is no local here.
  EXPECT_EQ(Shown("k"), "<not in scope: a local of main>");
}

TEST_P(WatchedFirmware, TheCompilersTemporariesAreNoVariables) {
  for (const TCVariable& variable : program_.Variables()) EXPECT_FALSE(IsCompilerTemporary(variable.Name)) << variable.Name;
}

// The two values are also the names of the build directories, so each test runs once for each
// memory model.
INSTANTIATE_TEST_SUITE_P(Models, WatchedFirmware, ::testing::Values("small", "large"));

}  // namespace
