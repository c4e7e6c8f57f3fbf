// Moves back through the simulator's record of a run, on a loop that calls
// a routine: each lands where a fresh run of that many instructions stands.
#include "core/history/history_moves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mcs51/sfr_addresses.h"
#include "platform/scripted_input.h"
#include "target/run_request.h"
#include "target/target.h"

namespace {

// 0000h MOV R0,#0; 0002h LCALL 0010h; 0005h SJMP 0002h; 0010h INC R0;
// 0011h RET. After 4k+1 instructions PC is 0002h, after 4k+2 0010h, after
// 4k+3 0011h, after 4k+4 0005h; R0 counts the calls.
const std::vector<std::uint8_t> kCallingLoop = {0x78, 0x00, 0x12, 0x00, 0x10, 0x80, 0xFB};
constexpr std::uint16_t kRoutine = 0x0010;

struct Session {
  platform::ScriptedInput keys;
  platform::ManualClock clock;
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};
  core::TLineIndex lines;
  core::TBreakPointSet breakPoints;

  explicit Session(std::vector<core::TCLine> cLines = {}) : lines(cLines) {
    for (std::uint16_t address = 0; address < kCallingLoop.size(); ++address)
      target.WriteCode(kCallingLoop[address], address);
    target.WriteCode(0x08, kRoutine);
    target.WriteCode(0x22, kRoutine + 1);
    target.SetPC(0);
  }
  void Steps(unsigned count) {
    RunRequest request;
    request.stepLimit = count;
    target.Run(request);
  }
  std::uint8_t R0() { return target.ReadInRam(0); }
  std::uint8_t Sp() { return target.ReadSfr(mcs51::sfr::kSp); }
};

struct Place {
  std::uint16_t pc;
  std::uint8_t r0;
  std::uint8_t sp;
};

Place FreshRunOf(unsigned instructions) {
  Session fresh;
  fresh.Steps(instructions);
  return {fresh.target.PC, fresh.R0(), fresh.Sp()};
}

void ExpectAt(Session& session, unsigned instructions) {
  const Place expected = FreshRunOf(instructions);
  EXPECT_EQ(session.target.PC, expected.pc);
  EXPECT_EQ(session.R0(), expected.r0);
  EXPECT_EQ(session.Sp(), expected.sp);
}

TEST(HistoryMovesTest, StepBackAndOutBackAndRunBack) {
  Session session;
  RunHistory* history = KeepRunHistory(session.target);
  ASSERT_NE(history, nullptr);
  core::THistoryMoves moves(session.target, *history, session.lines, session.breakPoints);
  session.Steps(23);  // at 0011h in the sixth call
  ASSERT_EQ(session.target.PC, 0x0011);
  EXPECT_FALSE(moves.InPast());

  ASSERT_TRUE(moves.StepBack());
  ExpectAt(session, 22);
  EXPECT_TRUE(moves.InPast());
  ASSERT_TRUE(moves.StepOutBack());
  EXPECT_EQ(session.target.PC, 0x0002) << "before the LCALL";
  ExpectAt(session, 21);

  session.breakPoints.Set(kRoutine);
  EXPECT_EQ(moves.RunBack().reason, StopReason::kBreakPoint);
  ExpectAt(session, 18);
  session.breakPoints.Clear(kRoutine);
  EXPECT_EQ(moves.RunBack().pc, 0x0000) << "no break point: back to the start";
  EXPECT_FALSE(moves.StepBack());
  EXPECT_FALSE(moves.StepOutBack()) << "no call to go out of";
}

// The k-th arrival at 0010h comes after 4k-2 instructions, R0 being k-1;
// the k-th at 0005h after 4k, R0 being k.
TEST(HistoryMovesTest, RunBackStopsOnlyWhereTheBreakPointsConditionHeld) {
  struct Point {
    std::uint16_t address;
    const char* condition;
  };
  const std::pair<std::vector<Point>, unsigned> cases[] = {
      {{{kRoutine, "R0 == 2"}}, 10},
      {{{kRoutine, "R0 == 9"}}, 0},
      {{{kRoutine, "R0 == 2"}, {0x0005, ""}}, 28},
      {{{kRoutine, "R0 == 5"}, {0x0005, "R0 == 1"}}, 22},
  };
  for (const auto& [points, expected] : cases) {
    Session session;
    RunHistory* history = KeepRunHistory(session.target);
    core::THistoryMoves moves(session.target, *history, session.lines, session.breakPoints);
    for (const Point& point : points) ASSERT_TRUE(session.breakPoints.Set(point.address, point.condition).Set);
    session.Steps(30);
    moves.RunBack();
    EXPECT_EQ(history->Position(), expected) << points.front().condition;
    ExpectAt(session, expected);
  }
}

TEST(HistoryMovesTest, AForwardStepFromThePastGoesOnFromThere) {
  Session session;
  RunHistory* history = KeepRunHistory(session.target);
  core::THistoryMoves moves(session.target, *history, session.lines, session.breakPoints);
  session.Steps(30);
  for (int back = 0; back < 10; ++back) ASSERT_TRUE(moves.StepBack());
  session.target.Step();
  ExpectAt(session, 21);
  EXPECT_FALSE(moves.InPast()) << "the record after it was dropped";
  EXPECT_EQ(history->Newest(), history->Position());
}

TEST(HistoryMovesTest, AWriteFromOutsideIsPartOfTheRecord) {
  Session session;
  RunHistory* history = KeepRunHistory(session.target);
  core::THistoryMoves moves(session.target, *history, session.lines, session.breakPoints);
  session.Steps(5);
  session.target.WriteInRam(0x40, 0);  // R0
  session.Steps(5);
  const std::uint8_t r0 = session.R0();
  ASSERT_TRUE(moves.StepBack());
  session.Steps(1);
  EXPECT_EQ(session.R0(), r0) << "the written value came back in the re-run";
}

// Lines begin at 0002h (the call) and 0010h (the routine's body).
TEST(HistoryMovesTest, StepBackLineGoesToTheLastLineStart) {
  Session session({{"loop.c", 5, 0x0002}, {"loop.c", 9, kRoutine}});
  RunHistory* history = KeepRunHistory(session.target);
  core::THistoryMoves moves(session.target, *history, session.lines, session.breakPoints);
  session.Steps(8);  // at 0005h, after the second call returned
  ASSERT_TRUE(moves.StepBackLine());
  EXPECT_EQ(session.target.PC, kRoutine);
  ExpectAt(session, 6);
  ASSERT_TRUE(moves.StepBackLine());
  EXPECT_EQ(session.target.PC, 0x0002);
  ExpectAt(session, 5);
}

}  // namespace
