// The run planner on a small program of nested calls with C-line records,
// on whichever engine the test program links: each run, break points with
// conditions, step out and the call stack.
//
//   0000  LJMP  0100
//   0100  MOV   SP,#30h        main: line 10
//   0103  LCALL 0200           line 11
//   0106  NOP                  line 12
//   0107  SJMP  $              line 13
//   0200  PUSH  ACC            f: line 20
//   0202  LCALL 0300              (line 20 goes on)
//   0205  POP   ACC
//   0207  RET                  line 21
//   0300  INC   R7             g: line 30
//   0301  RET                  line 31
#include "core/run/run_planner.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/stack/call_stack.h"
#include "mcs51/sfr_addresses.h"
#include "tests/core/run/planner_target.h"

using namespace core;

namespace {

struct Piece {
  std::uint16_t address;
  std::vector<std::uint8_t> bytes;
};

const Piece kProgram[] = {
    {0x0000, {0x02, 0x01, 0x00}},
    {0x0100, {0x75, 0x81, 0x30, 0x12, 0x02, 0x00, 0x00, 0x80, 0xFE}},
    {0x0200, {0xC0, 0xE0, 0x12, 0x03, 0x00, 0xD0, 0xE0, 0x22}},
    {0x0300, {0x0F, 0x22}},
};

const char* const kRecords[] = {
    "F:G$main$0_0$0({2}DF,SV:S),C,0,0,0,0,0", "F:G$f$0_0$0({2}DF,SV:S),C,0,0,0,0,0",
    "F:G$g$0_0$0({2}DF,SV:S),C,0,0,0,0,0",    "L:G$main$0$0:100",
    "L:XG$main$0$0:108",                      "L:G$f$0$0:200",
    "L:XG$f$0$0:207",                         "L:G$g$0$0:300",
    "L:XG$g$0$0:301",                         "L:C$m.c$10$1_0$1:100",
    "L:C$m.c$11$1_0$1:103",                   "L:C$m.c$12$1_0$1:106",
    "L:C$m.c$13$1_0$1:107",                   "L:C$m.c$20$1_0$1:200",
    "L:C$m.c$21$1_0$1:207",                   "L:C$m.c$30$1_0$1:300",
    "L:C$m.c$31$1_0$1:301",
};

TLineIndex ProgramLines() {
  TDebugRecordReader reader;
  for (const char* record : kRecords) reader.TakeLine(record);
  return TLineIndex(reader.Result());
}

class RunPlanner : public ::testing::Test {
 protected:
  RunPlanner() {
    for (const Piece& piece : kProgram)
      for (std::size_t i = 0; i < piece.bytes.size(); ++i)
        target_->WriteCode(piece.bytes[i], static_cast<std::uint16_t>(piece.address + i));
    target_->ResetCpu();
    target_->WriteInRam(0, 0x07);  // R7
    planner_.OnStop = [this](const StopEvent& stop) { heard_.push_back(stop); };
  }

  // The target at address as the program reaches it from reset.
  void At(std::uint16_t address) {
    target_->SetPC(0);
    TBreakPointSet none;
    TRunPlanner(*target_, lines_, none).RunTo(address);
    ASSERT_EQ(target_->PC, address);
    heard_.clear();
  }

  void Expect(const StopEvent& stop, StopReason reason, std::uint16_t pc, const char* what) {
    EXPECT_EQ(stop.reason, reason) << what;
    EXPECT_EQ(stop.pc, pc) << what;
    EXPECT_EQ(target_->PC, pc) << what;
  }

  std::unique_ptr<TTarget> target_ = planner_test::MakePlannerTarget();
  TLineIndex lines_ = ProgramLines();
  TBreakPointSet breakPoints_;
  TRunPlanner planner_{*target_, lines_, breakPoints_};
  std::vector<StopEvent> heard_;
};

TEST_F(RunPlanner, RunsToAnAddressToMainAndOnToABreakPoint) {
  target_->SetPC(0);
  const std::optional<StopEvent> main = planner_.RunToMain();
  ASSERT_TRUE(main);
  Expect(*main, StopReason::kStopPoint, 0x0100, "to main");
  Expect(planner_.RunTo(0x0106), StopReason::kStopPoint, 0x0106, "to an address");
  At(0x0100);
  ASSERT_TRUE(breakPoints_.Set(0x0300).Set);
  Expect(planner_.Continue(), StopReason::kBreakPoint, 0x0300, "on to the break point");
  Expect(planner_.StepInstruction(), StopReason::kStepDone, 0x0301, "one instruction");
  EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(RunPlanner, StepsByCLineIntoAndOver) {
  At(0x0103);
  Expect(planner_.StepCLine(false), StopReason::kStopPoint, 0x0200, "into f");
  Expect(planner_.StepCLine(false), StopReason::kStopPoint, 0x0300, "into g");
  Expect(planner_.StepCLine(false), StopReason::kStopPoint, 0x0301, "g's last line");
  // Back in f after the call, in line 20 still: on to its next line.
  Expect(planner_.StepCLine(false), StopReason::kStopPoint, 0x0207, "back in f");
  At(0x0103);
  target_->WriteInRam(0, 0x07);
  Expect(planner_.StepCLine(true), StopReason::kStopPoint, 0x0106, "over f");
  EXPECT_EQ(target_->ReadInRam(0x07), 1);
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(RunPlanner, StepOverAnInstructionRunsACallWhole) {
  At(0x0103);
  Expect(planner_.StepOverInstruction(), StopReason::kStopPoint, 0x0106, "over the call");
  Expect(planner_.StepOverInstruction(), StopReason::kStepDone, 0x0107, "a plain instruction");
}

TEST_F(RunPlanner, StepOutGoesToTheCallersNextLine) {
  At(0x0300);
  const std::optional<StopEvent> outOfG = planner_.StepOut();
  ASSERT_TRUE(outOfG);
  // The return address lies inside f's line 20: on to line 21.
  Expect(*outOfG, StopReason::kStopPoint, 0x0207, "out of g");
  const std::optional<StopEvent> outOfF = planner_.StepOut();
  ASSERT_TRUE(outOfF);
  Expect(*outOfF, StopReason::kStopPoint, 0x0106, "out of f");
  // Outside every call there is no caller.
  EXPECT_FALSE(planner_.StepOut());
}

TEST_F(RunPlanner, StepOutInAssemblerStopsAfterTheCall) {
  const TLineIndex none;
  TRunPlanner planner(*target_, none, breakPoints_);
  At(0x0300);
  const std::optional<StopEvent> out = planner.StepOut();
  ASSERT_TRUE(out);
  Expect(*out, StopReason::kStopPoint, 0x0205, "out of g");
}

TEST_F(RunPlanner, ABreakPointStopsOnlyWhereItsConditionHolds) {
  ASSERT_TRUE(breakPoints_.Set(0x0300, "R7 == 1").Set);
  At(0x0100);
  Expect(planner_.RunTo(0x0106), StopReason::kStopPoint, 0x0106, "R7 was 0 at g");
  EXPECT_EQ(breakPoints_.At(0x0300)->Hits, 0u);
  At(0x0100);
  target_->WriteInRam(1, 0x07);
  Expect(planner_.RunTo(0x0106), StopReason::kBreakPoint, 0x0300, "R7 is 1 at g");
  EXPECT_EQ(breakPoints_.At(0x0300)->Hits, 1u);
  // A break point on the run's own end whose condition fails: the run
  // still ends there.
  ASSERT_TRUE(breakPoints_.Set(0x0106, "R7 == 9").Set);
  Expect(planner_.RunTo(0x0106), StopReason::kStopPoint, 0x0106, "to the end");
}

TEST_F(RunPlanner, TheIcdHoldsOneBreakPointTheSimulatorAny) {
  TBreakPointSet breakPoints(target_->Abilities().codeBreakPoints);
  EXPECT_TRUE(breakPoints.Set(0x0300).Set);
  const TBreakPointAnswer second = breakPoints.Set(0x0301);
  EXPECT_EQ(second.Set, !planner_test::OnTheIcd()) << second.Message;
}

TEST_F(RunPlanner, ACLineStepStopsAtABreakPointInAFunctionItRunsOver) {
  ASSERT_TRUE(breakPoints_.Set(0x0301).Set);
  At(0x0103);
  Expect(planner_.StepCLine(true), StopReason::kBreakPoint, 0x0301, "in g");
}

TEST_F(RunPlanner, TheCallStackThroughNestedCalls) {
  At(0x0300);
  const TCallStack stack = CallStackNow(*target_);
  // f's pushed byte lies between the two return addresses.
  const std::vector<CallFrame> expected = {{0x0103, 0x0200, 0x0106, 0x32, false},
                                           {0x0202, 0x0300, 0x0205, 0x35, false}};
  EXPECT_EQ(stack.Frames, expected);
  EXPECT_EQ(stack.Doubt.empty(), !planner_test::OnTheIcd()) << stack.Doubt;
}

}  // namespace
