// What the debugger's steps cost on the ICD line, counted in the ICD
// emulator's log: F8 from reset to main and F4 to a C line take a few
// commands each, and F7 over a C line that calls a function with a long loop
// runs the call with the stop point and Go instead of stepping through it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/run/c_line_steps.h"
#include "core/run/run_commands.h"
#include "icd/icd_settings.h"
#include "mcs51/hex_text.h"
#include "platform/scripted_input.h"
#include "target/target.h"
#include "tests/frontend/sdcc/sdcc_build.h"
#include "tests/icd/running_emulator.h"

using namespace core;

namespace {

class IcdCommandCounts : public ::testing::Test {
 protected:
  // The settings are global, so each test starts from the defaults. ICD_COM1 leads the port name
  // COM1 to the emulator's device and has to be set before the target is built with that port.
  void SetUp() override {
    icd::Settings() = icd::IcdSettings{};
    setenv("ICD_COM1", emulator_.DevicePath().c_str(), 1);
    target_ = std::make_unique<TTarget>(TargetHost{.keys = &keys_, .portArgument = "COM1"});
    BreakText.clear();
  }
  void TearDown() override {
    // The target goes first, while the emulator it talks to and the port variable are still there.
    target_.reset();
    unsetenv("ICD_COM1");
    icd::Settings() = icd::IcdSettings{};
  }

  // Counts by difference, so commands sent earlier, such as those for connecting or loading code,
  // are left out.
  template <class Act>
  std::size_t CommandsFor(Act&& act) {
    const std::size_t before = counter_.Commands();
    act();
    return counter_.Commands() - before;
  }

  static icdemu::EmulatorOptions Logging() {
    icdemu::EmulatorOptions options;
    options.log = true;
    return options;
  }

  // Declaration order matters from here on: the emulator is built with a pointer to the counter's
  // log and the target with one to keys_. Members are destroyed in reverse, so what is pointed to
  // outlives its user.
  icd::test::CommandCounter counter_;
  icd::test::RunningEmulator emulator_{Logging(), nullptr, &counter_.Log()};
  platform::ScriptedInput keys_;
  std::unique_ptr<TTarget> target_;
};

TEST_F(IcdCommandCounts, TheStepsOfTheSdccExampleTakeAFewCommandsEach) {
  if (!SdccBuildPresent("small")) GTEST_SKIP() << "SDCC did not build the example";
  const std::filesystem::path dir = SdccBuildDirectory("small");
  std::ifstream hex(dir / "blink.ihx");
  for (std::string line; std::getline(hex, line);) target_->LoadHexLine(line);
  TDebugRecords records;
  ASSERT_FALSE(ReadDebugRecords((dir / "blink.cdb").string(), records));
  const TLineIndex lines(records);
  std::ifstream source(dir / "blink.c");
  std::vector<std::string> text;
  for (std::string line; std::getline(source, line);) text.push_back(line);
  // Gives the first address of the first source line that holds the fragment and has code. A
  // matching line without code, such as a comment, is passed over. n counts from 0 and C lines
  // from 1, hence the + 1.
  const auto addressOf = [&](const std::string& fragment) {
    for (std::size_t n = 0; n < text.size(); ++n)
      if (text[n].find(fragment) != std::string::npos) {
        const std::vector<std::uint16_t> addresses = lines.AddressesOf("blink.c", static_cast<int>(n) + 1);
        if (!addresses.empty()) return addresses.front();
      }
    ADD_FAILURE() << "no C line holds " << fragment;
    // Typed as uint16_t because all returns of the lambda must deduce the same type.
    return std::uint16_t{0};
  };
  target_->ResetCpu();

  // The three measurements build on each other: reset to main, main to the line that calls wait,
  // and from there over the call. A failure in one therefore upsets those after it.
  const std::size_t toMain = CommandsFor([&] { EXPECT_EQ(StepCLine(*target_, lines, false), kRunAtStop); });
  EXPECT_EQ(target_->PC, *lines.MainStart());
  EXPECT_LE(toMain, 10u) << "F8 from reset";
  RecordProperty("F8FromReset", static_cast<int>(toMain));

  // RunTillCursor takes its goal from the global StopText.
  StopText = mcs51::HexWordText(addressOf("total += wait"));
  const std::size_t toLine = CommandsFor([&] { EXPECT_EQ(RunTillCursor(*target_), kRunAtStop); });
  EXPECT_EQ(StartText, StopText);
  EXPECT_LE(toLine, 10u) << "F4 to a C line";
  RecordProperty("F4ToACLine", static_cast<int>(toLine));

  const std::size_t overCall = CommandsFor([&] { EXPECT_EQ(StepCLine(*target_, lines, true), kRunAtStop); });
  EXPECT_EQ(target_->PC, addressOf("led = !led"));
  EXPECT_LE(overCall, 30u) << "F7 over the line that calls wait";
  RecordProperty("F7OverTheLineCallingWait", static_cast<int>(overCall));
}

// 0100h MOV R7,#0 (line 10); 0102h LCALL 0110h, 0105h INC A (line 11);
// 0106h SJMP $ (line 12); 0110h a loop of 65,536 DJNZ, RET (no lines).
TEST_F(IcdCommandCounts, AStepOverALineCallingALongLoopRunsTheCallWhole) {
  const std::uint8_t code[] = {0x7F, 0x00, 0x12, 0x01, 0x10, 0x04, 0x80, 0xFE};
  // R6 and R7 start at 0, which DJNZ counts as 256 passes: the inner loop at 0114h runs 256 times
  // for each of 256 outer passes, 65,536 in all.
  const std::uint8_t loop[] = {0x7E, 0x00, 0x7F, 0x00, 0xDE, 0xFE, 0xDF, 0xFC, 0x22};
  for (std::size_t i = 0; i < sizeof code; ++i) target_->WriteCode(code[i], static_cast<std::uint16_t>(0x100 + i));
  for (std::size_t i = 0; i < sizeof loop; ++i) target_->WriteCode(loop[i], static_cast<std::uint16_t>(0x110 + i));
  TDebugRecordReader reader;
  // The function's records span 0100h to 0107h, so the loop at 0110h belongs to no C line and a
  // step has no place to stop in it.
  for (const char* record : {"F:G$main$0_0$0({2}DF,SV:S),C,0,0,0,0,0", "L:G$main$0$0:100", "L:XG$main$0$0:107",
                             "L:C$m.c$10$1_0$1:100", "L:C$m.c$11$1_0$1:102", "L:C$m.c$12$1_0$1:106"})
    reader.TakeLine(record);
  const TLineIndex lines(reader.Result());
  StartText = "0102";
  const std::size_t commands = CommandsFor([&] { EXPECT_EQ(StepCLine(*target_, lines, true), kRunAtStop); });
  EXPECT_EQ(StartText, "0106");
  // Even one command per pass of the loop would come to 65,536, so the limit of 30 holds just when
  // the call runs at full speed.
  EXPECT_LE(commands, 30u);
  RecordProperty("F7OverALineCallingALongLoop", static_cast<int>(commands));
}

}  // namespace
