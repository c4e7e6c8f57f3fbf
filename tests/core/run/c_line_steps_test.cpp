// Steps by C lines on the SDCC example as SDCC builds it (small and large
// model), and steps over calls on a few hand-placed instructions.
#include "core/run/c_line_steps.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/run/run_commands.h"
#include "mcs51/hex_text.h"
#include "platform/key_codes.h"
#include "platform/scripted_input.h"
#include "platform/files/text_file_reader.h"
#include "target/target.h"
#include "tests/frontend/sdcc/sdcc_build.h"

using namespace core;

namespace {

class CLineSteps : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent(GetParam())) GTEST_SKIP() << "SDCC did not build the example";
    const std::filesystem::path dir = SdccBuildDirectory(GetParam());
    platform::TextFileReader hex((dir / "blink.ihx").string());
    std::string line;
    while (hex.ReadLine(line)) target_.LoadHexLine(line);
    ASSERT_FALSE(ReadDebugRecords((dir / "blink.cdb").string(), records_));
    std::ifstream source(dir / "blink.c");
    while (std::getline(source, line)) source_.push_back(line);
    lines_ = TLineIndex(records_);
    target_.ResetCpu();
    BreakText.clear();
  }

  // The address of the C line whose text holds the fragment.
  std::string LineWith(const std::string& fragment) {
    for (const TCLine& line : records_.Lines)
      if (line.Line >= 1 && static_cast<std::size_t>(line.Line) <= source_.size() &&
          source_[static_cast<std::size_t>(line.Line) - 1].find(fragment) != std::string::npos)
        return mcs51::HexWordText(line.Address);
    ADD_FAILURE() << "no C line holds " << fragment;
    return {};
  }

  void Step(bool over, const std::string& expected, const char* what) {
    EXPECT_EQ(StepCLine(target_, lines_, over), kRunAtStop) << what;
    EXPECT_EQ(StartText, expected) << what;
  }

  TTarget target_{TargetHost{}};
  TDebugRecords records_;
  std::vector<std::string> source_;
  TLineIndex lines_;
};

TEST_P(CLineSteps, FromResetTheFirstStepReachesMain) {
  ASSERT_TRUE(lines_.MainStart());
  Step(false, mcs51::HexWordText(*lines_.MainStart()), "from reset");
  EXPECT_EQ(StartText, LineWith("void main(void)"));
}

TEST_P(CLineSteps, StepIntoEntersFunctionsWithCLinesAndRunsThroughOthers) {
  Step(false, LineWith("void main(void)"), "to main");
  Step(false, LineWith("ticks++"), "ticks");
  Step(false, LineWith("history[ticks & 3]"), "history");
  Step(false, LineWith("total += wait"), "total");
  Step(false, LineWith("unsigned int wait("), "into wait");
  Step(false, LineWith("sum = 0"), "sum");
  Step(false, LineWith("for (n = 0"), "for");
  // ticks is 1: one pass of the loop body, then the return.
  Step(false, LineWith("sum += n"), "body");
  while (StartText != LineWith("led = !led")) {
    ASSERT_EQ(StepCLine(target_, lines_, false), kRunAtStop);
    ASSERT_NE(StartText, LineWith("ticks++")) << "the step left wait without stopping after it";
  }
  Step(false, LineWith("P1_0 = led"), "port");
  Step(false, LineWith("pulse()"), "pulse");
  // pulse is an assembler module without C lines: the step goes through it.
  Step(false, LineWith("ticks++"), "back round the loop");
}

TEST_P(CLineSteps, StepOverStaysInTheCallingFunction) {
  Step(false, LineWith("void main(void)"), "to main");
  for (const char* text : {"ticks++", "history[ticks & 3]", "total += wait", "led = !led", "P1_0 = led",
                           "pulse()", "ticks++"})
    Step(true, LineWith(text), text);
}

TEST_P(CLineSteps, TheBreakPointStopsAStep) {
  Step(false, LineWith("void main(void)"), "to main");
  for (const char* text : {"ticks++", "history[ticks & 3]", "total += wait"}) Step(true, LineWith(text), text);
  // ticks is 1 now, so wait runs its loop body once.
  BreakText = LineWith("sum += n");
  EXPECT_EQ(StepCLine(target_, lines_, true), kRunAtBreak);
  EXPECT_EQ(StartText, BreakText);
  BreakText.clear();
}

INSTANTIATE_TEST_SUITE_P(Models, CLineSteps, ::testing::Values("small", "large"));

// A C line that loops back to its own start (0100h DJNZ R7,$ as a busy
// wait), a line after it (0102h NOP) and one that waits for ever (0103h
// SJMP $), all in one function.
struct CLineLoopingOnItself : ::testing::Test {
  TTarget target{TargetHost{}};
  TLineIndex lines;
  CLineLoopingOnItself() {
    const std::uint8_t code[] = {0xDF, 0xFE, 0x00, 0x80, 0xFE};
    for (std::size_t i = 0; i < sizeof code; ++i) target.WriteCode(code[i], static_cast<std::uint16_t>(0x100 + i));
    TDebugRecordReader reader;
    for (const char* record : {"F:G$f$0_0$0({2}DF,SV:S),C,0,0,0,0,0", "L:G$f$0$0:100", "L:XG$f$0$0:104",
                               "L:C$f.c$10$1_0$1:100", "L:C$f.c$11$1_0$1:102", "L:C$f.c$12$1_0$1:103"})
      reader.TakeLine(record);
    lines = TLineIndex(reader.Result());
    BreakText.clear();
  }
};

TEST_F(CLineLoopingOnItself, AStepRunsUntilADifferentLineStarts) {
  for (const bool over : {false, true}) {
    StartText = "0100";
    target.WriteInRam(5, 0x07);  // R7: five passes of the wait
    EXPECT_EQ(StepCLine(target, lines, over), kRunAtStop) << over;
    EXPECT_EQ(StartText, "0102") << over;
    EXPECT_EQ(target.ReadInRam(0x07), 0) << over;
  }
}

// 0100h SJMP $ as a C line of its own: the step would wait for ever.
TEST(CLineWaitingForEver, EscEndsTheStep) {
  platform::ScriptedInput keys;
  TTarget target{TargetHost{.keys = &keys}};
  target.WriteCode(0x80, 0x0100);
  target.WriteCode(0xFE, 0x0101);
  TDebugRecordReader reader;
  for (const char* record : {"F:G$f$0_0$0({2}DF,SV:S),C,0,0,0,0,0", "L:G$f$0$0:100", "L:XG$f$0$0:101",
                             "L:C$f.c$10$1_0$1:100"})
    reader.TakeLine(record);
  const TLineIndex lines(reader.Result());
  BreakText.clear();
  StartText = "0100";
  keys.PushKey(platform::keys::kEsc);
  EXPECT_EQ(StepCLine(target, lines, false), kRunByEsc);
  EXPECT_EQ(StartText, "0100");
}

struct StepOverCall : ::testing::Test {
  TTarget target{TargetHost{}};
  // 0100h LCALL 0200h, 0103h SJMP $, 0105h ACALL 0200h, 0107h SJMP $;
  // 0200h NOP, RET.
  StepOverCall() {
    const std::uint8_t code[] = {0x12, 0x02, 0x00, 0x80, 0xFE, 0x51, 0x00, 0x80, 0xFE};
    for (std::size_t i = 0; i < sizeof code; ++i) target.WriteCode(code[i], static_cast<std::uint16_t>(0x100 + i));
    target.WriteCode(0x00, 0x200);
    target.WriteCode(0x22, 0x201);
    BreakText.clear();
  }
};

TEST_F(StepOverCall, RunsTheCalledCodeAndStopsAfterTheCall) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"0100", "0103"}, {"0105", "0107"}};
  for (const auto& c : cases) {
    StartText = c.from;
    EXPECT_TRUE(IsCallAt(target, mcs51::HexWord(c.from)));
    EXPECT_EQ(RunOverCall(target), kRunAtStop) << c.from;
    EXPECT_EQ(StartText, c.to) << c.from;
  }
  EXPECT_FALSE(IsCallAt(target, 0x103));
  EXPECT_FALSE(IsCallAt(target, 0x200));
}

TEST_F(StepOverCall, StopsAtABreakPointInTheCalledCode) {
  StartText = "0100";
  BreakText = "0201";
  EXPECT_EQ(RunOverCall(target), kRunAtBreak);
  EXPECT_EQ(StartText, "0201");
  BreakText.clear();
}

}  // namespace
