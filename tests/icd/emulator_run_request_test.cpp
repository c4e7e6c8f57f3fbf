// The ICD engine's answers to run requests against the ICD emulator: the
// requests both engines answer alike, a pause and an unknown call stack, and
// how few commands a run costs where its end is one address (counted in the
// emulator's log), on the SDCC example and on a call with a long loop.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>

#include "icd/icd_settings.h"
#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "platform/scripted_input.h"
#include "target/target.h"
#include "tests/frontend/sdcc/sdcc_build.h"
#include "tests/icd/running_emulator.h"
#include "tests/target/run_request_cases.h"

namespace icd::test {
namespace {

using namespace std::chrono_literals;

// An Intel HEX data record.
std::string HexLine(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(bytes.size()),
                                      static_cast<std::uint8_t>(address >> 8),
                                      static_cast<std::uint8_t>(address), 0x00};
  record.insert(record.end(), bytes.begin(), bytes.end());
  std::uint8_t sum = 0;
  for (const std::uint8_t byte : record) sum = static_cast<std::uint8_t>(sum + byte);
  record.push_back(static_cast<std::uint8_t>(-sum));
  std::ostringstream line;
  line << ':' << std::hex << std::uppercase << std::setfill('0');
  for (const std::uint8_t byte : record) line << std::setw(2) << unsigned{byte};
  return line.str();
}

class EmulatorRunRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings() = IcdSettings{};
    setenv("ICD_COM1", emulator_.DevicePath().c_str(), 1);
    target_ = std::make_unique<TTarget>(host_);
  }
  void TearDown() override {
    target_.reset();
    unsetenv("ICD_COM1");
    Settings() = IcdSettings{};
  }
  void Load(const std::vector<target_test::ProgramPiece>& program) {
    for (const target_test::ProgramPiece& piece : program)
      target_->LoadHexLine(HexLine(piece.address, piece.bytes));
  }
  // The commands the engine sends for what `act` does.
  template <class Act>
  std::size_t CommandsFor(Act&& act) {
    const std::size_t before = counter_.Commands();
    act();
    return counter_.Commands() - before;
  }

  // A step as the debugger makes it from StartText and BreakText; over:
  // only at this call depth or above.
  void StepTo(RunRequest request, bool over = false) {
    target_->SetPC();
    target_->SetBreakPoint();
    if (over) request.stackAtOrBelow = target_->ReadSfr(mcs51::sfr::kSp);
    EXPECT_EQ(target_->Run(request).reason, StopReason::kStopPoint);
  }

  static icdemu::EmulatorOptions Logging() {
    icdemu::EmulatorOptions options;
    options.log = true;
    return options;
  }

  CommandCounter counter_;
  RunningEmulator emulator_{Logging(), nullptr, &counter_.Log()};
  platform::ScriptedInput keys_;
  bool pauseWanted_ = false;
  TargetHost host_{.keys = &keys_, .portArgument = "COM1", .runWatch = [this] { return pauseWanted_; }};
  std::unique_ptr<TTarget> target_;
};

TEST_F(EmulatorRunRequestTest, EachRequestEndsWhereAndAsItSays) {
  Load(target_test::RecursionProgram());
  for (const target_test::RunRequestCase& c : target_test::RunRequestCases()) {
    target_->ResetCpu();
    target_->SetPC(target_test::kRecursionStart);
    const StopEvent stop = target_->Run(c.request);
    EXPECT_EQ(stop.reason, c.reason) << c.name;
    EXPECT_EQ(stop.pc, c.pc) << c.name;
    EXPECT_EQ(StartText, mcs51::HexWordText(c.pc)) << c.name;
    EXPECT_EQ(target_->ReadSfr(mcs51::sfr::kSp), c.sp) << c.name;
  }
}

TEST_F(EmulatorRunRequestTest, APauseHaltsTheIcdWhereTheProgramIs) {
  Load({{0x0100, {0x80, 0xFE}}});  // SJMP $
  target_->SetPC(0x0100);
  pauseWanted_ = true;
  const StopEvent stop = target_->Run(RunRequest::FreeRun());
  EXPECT_EQ(stop.reason, StopReason::kPause);
  EXPECT_EQ(stop.pc, 0x0100);
  EXPECT_EQ(target_->PC, 0x0100);
}

TEST_F(EmulatorRunRequestTest, TheCallStackIsNotKnownToTheEngine) {
  EXPECT_FALSE(target_->CallStack().has_value());
}

// A break point of its own for a run, and Run's break point back in the
// ICD afterwards.
TEST_F(EmulatorRunRequestTest, RunsBreakPointIsBackAfterARequestUsedTheComparator) {
  Load(target_test::RecursionProgram());
  BreakText = "0105";
  target_->SetBreakPoint();
  target_->SetPC(target_test::kRecursionStart);
  ASSERT_EQ(target_->Run(RunRequest::FreeRun({0x0114})).reason, StopReason::kBreakPoint);
  EXPECT_EQ(target_->PC, 0x0114);
  StopText = "0200";
  EXPECT_EQ(target_->Run(), 1);
  EXPECT_EQ(target_->PC, 0x0105);
}

// 0100h LCALL 0110h; 0103h SJMP $; 0110h a loop of 65,536 DJNZ; RET.
TEST_F(EmulatorRunRequestTest, SteppingOverACallWithALongLoopTakesAFewCommands) {
  Load({{0x0100, {0x12, 0x01, 0x10, 0x80, 0xFE}},
        {0x0110, {0x7E, 0x00, 0x7F, 0x00, 0xDE, 0xFE, 0xDF, 0xFC, 0x22}}});
  target_->SetPC(0x0100);
  target_->ReadSfr(mcs51::sfr::kSp);  // as the windows read it after the last stop
  const std::size_t commands = CommandsFor([&] { StepTo(RunRequest::ToAddress(0x0103), true); });
  EXPECT_EQ(target_->PC, 0x0103);
  EXPECT_LE(commands, 30u);
}

// The addresses a step would use in examples/sdcc as SDCC builds it.
struct SdccExample {
  std::uint16_t main = 0;
  std::uint16_t callOfWait = 0;  // main's LCALL _wait
  std::uint16_t ledLine = 0;     // the C line `led = !led;`
};

std::uint16_t FoundAddress(const std::string& text, const std::regex& pattern) {
  std::smatch match;
  if (!std::regex_search(text, match, pattern)) return 0;
  return static_cast<std::uint16_t>(std::stoul(match[1].str(), nullptr, 16));
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

SdccExample ReadSdccExample(const std::filesystem::path& dir) {
  SdccExample example;
  example.main = FoundAddress(FileText(dir / "blink.map"), std::regex(R"(C:\s+([0-9A-F]+)\s+_main\b)"));
  example.callOfWait =
      FoundAddress(FileText(dir / "blink.rst"), std::regex(R"(\n\s+([0-9A-F]{6}) 12 [0-9A-F ]+\[24\].*lcall\s+_wait)"));
  const std::string cdb = FileText(dir / "blink.cdb");
  const std::string ledText = "led = !led;";
  const std::string source = FileText(dir / "blink.c");
  const auto lineNumber = std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(source.find(ledText)), '\n') + 1;
  example.ledLine = FoundAddress(
      cdb, std::regex("L:C\\$blink\\.c\\$" + std::to_string(lineNumber) + "\\$[^:]*:([0-9A-F]+)"));
  return example;
}

TEST_F(EmulatorRunRequestTest, RunsToOneAddressOfTheSdccExampleTakeAFewCommandsEach) {
  if (!SdccBuildPresent("small")) GTEST_SKIP() << "SDCC did not build the example";
  const std::filesystem::path dir = SdccBuildDirectory("small");
  const SdccExample example = ReadSdccExample(dir);
  ASSERT_NE(example.main, 0);
  ASSERT_NE(example.callOfWait, 0);
  ASSERT_NE(example.ledLine, 0);
  std::ifstream hex(dir / "blink.ihx");
  for (std::string line; std::getline(hex, line);) target_->LoadHexLine(line);
  target_->ResetCpu();

  // F8 from reset: to main.
  const std::size_t toMain = CommandsFor([&] { StepTo(RunRequest::ToAddress(example.main)); });
  EXPECT_EQ(target_->PC, example.main);
  EXPECT_LE(toMain, 10u);

  // F4 to a C line further down main.
  const std::size_t toLine = CommandsFor([&] { StepTo(RunRequest::ToAddress(example.ledLine)); });
  EXPECT_EQ(target_->PC, example.ledLine);
  EXPECT_LE(toLine, 10u);

  // F7 over the call of wait, from the call.
  target_->Run(RunRequest::ToAddress(example.callOfWait));
  ASSERT_EQ(target_->PC, example.callOfWait);
  const auto afterCall = static_cast<std::uint16_t>(example.callOfWait + 3);
  const std::size_t overCall = CommandsFor([&] { StepTo(RunRequest::ToAddress(afterCall), true); });
  EXPECT_LE(overCall, 30u);
  EXPECT_EQ(target_->PC, afterCall);
}

}  // namespace
}  // namespace icd::test
