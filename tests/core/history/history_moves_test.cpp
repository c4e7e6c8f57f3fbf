// Moves back through the simulator's record of a run, on a loop that calls
// a routine: each lands where a fresh run of that many instructions stands.
#include "core/history/history_moves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/breakpoints/break_point_set.h"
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

// Break points as a client with hit conditions and log points keeps them,
// and a forward run that counts their hits one instruction at a time.
struct ClientPoint {
  std::uint16_t address;
  const char* condition;
  const char* hitRule;  // "", ">= n", "== n", "% n", or "log" for a log point
};

std::function<bool(std::uint32_t)> RuleOf(const std::string& text) {
  if (text.empty() || text == "log") return {};
  const std::uint32_t n = static_cast<std::uint32_t>(std::stoul(text.substr(text.find(' ') + 1)));
  if (text.starts_with(">=")) return [n](std::uint32_t hit) { return hit >= n; };
  if (text.starts_with("==")) return [n](std::uint32_t hit) { return hit == n; };
  return [n](std::uint32_t hit) { return hit % n == 0; };
}

class ClientPoints final : public core::TCountedBreakPoints {
 public:
  explicit ClientPoints(const std::vector<ClientPoint>& points) {
    for (const ClientPoint& point : points) {
      std::optional<core::TBreakCondition> condition;
      if (*point.condition != '\0') condition = std::get<core::TBreakCondition>(core::TBreakCondition::Parse(point.condition));
      points_.push_back({point.address, std::move(condition), RuleOf(point.hitRule), std::string(point.hitRule) != "log", 0});
    }
  }
  std::vector<core::TCountedBreakPoint> Counted() override {
    std::vector<core::TCountedBreakPoint> counted;
    for (Point& point : points_)
      counted.push_back({point.address, point.condition ? &*point.condition : nullptr, &point.hits, point.stops, point.rule});
    return counted;
  }
  std::vector<std::uint32_t> Hits() const {
    std::vector<std::uint32_t> hits;
    for (const Point& point : points_) hits.push_back(point.hits);
    return hits;
  }
  // One instruction on, counting the hits of the arrival: true when a break
  // point stops there.
  bool Step(Session& session) {
    session.Steps(1);
    bool stops = false;
    for (core::TCountedBreakPoint& point : Counted())
      if (point.Address == session.target.PC && point.HitBy(session.target))
        stops = point.StopsAt(++*point.Hits) || stops;
    return stops;
  }
  void RunToStop(Session& session, RunHistory& history) {
    for (unsigned step = 0; step < 1000 && !Step(session); ++step) {
    }
    ASSERT_LT(history.Position(), 1000u) << "no stop";
  }

 private:
  struct Point {
    std::uint16_t address;
    std::optional<core::TBreakCondition> condition;
    std::function<bool(std::uint32_t)> rule;
    bool stops;
    std::uint32_t hits;
  };
  std::vector<Point> points_;
};

// The k-th arrival at 0010h comes after 4k-2 instructions, R0 being k-1;
// the k-th at 0005h after 4k. After `stops` stops of a forward run, a run
// back lands on the stop before (or the start) with the counts of then,
// and the run forward from there stops where the original run did next.
TEST(HistoryMovesTest, RunBackCountsHitsAsTheForwardRunDid) {
  struct Case {
    std::vector<ClientPoint> points;
    unsigned stops;
    std::uint64_t landing;
    std::vector<std::uint32_t> hits;
    std::uint64_t next;
  };
  const Case cases[] = {
      {{{kRoutine, "", ">= 3"}}, 1, 0, {0}, 10},
      {{{kRoutine, "", ">= 3"}}, 3, 14, {4}, 18},
      {{{kRoutine, "", "== 5"}}, 1, 0, {0}, 18},
      {{{kRoutine, "", "% 3"}}, 2, 10, {3}, 22},
      {{{kRoutine, "R0 != 3", "% 2"}}, 3, 18, {4}, 26},
      {{{0x0005, "", ">= 3"}, {kRoutine, "", "% 2"}}, 5, 16, {4, 4}, 20},
      {{{0x0005, "", "log"}, {kRoutine, "", ">= 2"}}, 2, 6, {1, 2}, 10},
      {{{0x0005, "", "log"}}, 0, 0, {0}, 0},
  };
  for (const Case& c : cases) {
    Session session;
    RunHistory* history = KeepRunHistory(session.target);
    ClientPoints points(c.points);
    core::THistoryMoves moves(session.target, *history, session.lines, points);
    for (unsigned stop = 0; stop < c.stops; ++stop) points.RunToStop(session, *history);
    if (c.stops == 0)
      for (unsigned step = 0; step < 30; ++step) points.Step(session);
    const StopEvent back = moves.RunBack();
    EXPECT_EQ(history->Position(), c.landing) << c.points.back().hitRule << " after " << c.stops;
    EXPECT_EQ(back.reason, c.landing == 0 ? StopReason::kStepLimit : StopReason::kBreakPoint);
    ExpectAt(session, static_cast<unsigned>(c.landing));
    EXPECT_EQ(points.Hits(), c.hits) << c.points.back().hitRule << " after " << c.stops;
    if (c.next == 0) continue;
    points.RunToStop(session, *history);
    EXPECT_EQ(history->Position(), c.next) << c.points.back().hitRule << ": forward from the past";
  }
}

// Every move back leaves each count as a fresh run to that point counted.
TEST(HistoryMovesTest, EveryMoveBackSetsTheCountsOfThen) {
  const std::vector<ClientPoint> wanted = {{0x0005, "", ">= 2"}, {kRoutine, "R0 != 2", "== 4"}, {0x0011, "", "log"}};
  Session session({{"loop.c", 5, 0x0002}, {"loop.c", 9, kRoutine}});
  RunHistory* history = KeepRunHistory(session.target);
  ClientPoints points(wanted);
  core::THistoryMoves moves(session.target, *history, session.lines, points);
  for (unsigned step = 0; step < 31; ++step) points.Step(session);
  const std::function<bool()> steps[] = {
      [&] { return moves.StepOutBack().has_value(); },  [&] { return moves.StepBack().has_value(); },
      [&] { return moves.StepBack().has_value(); },     [&] { return moves.StepBackLine().has_value(); },
      [&] { return moves.StepBackLine().has_value(); }, [&] { return moves.RunBack().reason == StopReason::kBreakPoint; },
      [&] { return moves.RunBack().reason == StopReason::kBreakPoint; },
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(step());
    const std::uint64_t reached = history->Position();
    Session fresh;
    ClientPoints freshPoints(wanted);
    for (std::uint64_t done = 0; done < reached; ++done) freshPoints.Step(fresh);
    EXPECT_EQ(points.Hits(), freshPoints.Hits()) << "at " << reached;
  }
}

// A break point set after the hits it would have had counts none of them:
// one that stops at every hit still stops at the last, one with a hit
// count stops at none of them.
TEST(HistoryMovesTest, HitsBeforeTheCountBeganStopOnlyAPointThatStopsAtEveryHit) {
  const std::pair<const char*, std::uint64_t> cases[] = {{"", 26}, {">= 1", 0}, {"% 2", 0}};
  for (const auto& [rule, landing] : cases) {
    Session session;
    RunHistory* history = KeepRunHistory(session.target);
    ClientPoints points({{kRoutine, "", rule}});
    core::THistoryMoves moves(session.target, *history, session.lines, points);
    session.Steps(30);
    moves.RunBack();
    EXPECT_EQ(history->Position(), landing) << rule;
    EXPECT_EQ(points.Hits(), std::vector<std::uint32_t>{0}) << rule;
  }
}

// The core's own set: a break point that stops from its third hit.
TEST(HistoryMovesTest, TheBreakPointSetsCountsGoBackToo) {
  Session session;
  RunHistory* history = KeepRunHistory(session.target);
  core::THistoryMoves moves(session.target, *history, session.lines, session.breakPoints);
  ASSERT_TRUE(session.breakPoints.Set(kRoutine, "", 3).Set);
  for (unsigned stops = 0; stops < 2;) {
    session.Steps(1);
    if (session.breakPoints.Reached(session.target.PC, session.target)) ++stops;
  }
  ASSERT_EQ(history->Position(), 14u) << "the stop at the fourth hit";
  EXPECT_EQ(moves.RunBack().reason, StopReason::kBreakPoint);
  EXPECT_EQ(history->Position(), 10u);
  EXPECT_EQ(session.breakPoints.At(kRoutine)->Hits, 3u);
}

}  // namespace
