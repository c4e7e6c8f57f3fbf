// The set of break points: any number or as many as the target holds,
// conditions and hit counts.
#include "core/breakpoints/break_point_set.h"

#include <gtest/gtest.h>

#include "target/run_request.h"
#include "target/stop_event.h"
#include "target/target.h"

using namespace core;

namespace {

// Exercises TBreakPointSet first by itself, then with a simulator target that supplies register
// values and runs a request. Code break points are kept by address, and setting a held address
// again replaces its condition and hit count. Reached decides whether an arrival stops and counts
// the hit as it does so. Data break points are kept beside them and take effect once they are
// handed to a RunRequest.
struct BreakPointSetTest : ::testing::Test {
  TTarget target{TargetHost{}};
};

// 100H is set twice and accepted twice but held once, hence three entries from four calls. Clear
// tells whether there was something to remove.
TEST_F(BreakPointSetTest, WithoutALimitAnyNumberIsSetInAddressOrder) {
  TBreakPointSet set;
  for (const std::uint16_t address : {std::uint16_t{0x300}, std::uint16_t{0x100}, std::uint16_t{0x200}, std::uint16_t{0x100}}) EXPECT_TRUE(set.Set(address).Set);
  ASSERT_EQ(set.All().size(), 3u);
  EXPECT_EQ(set.All()[0].Address, 0x100);
  EXPECT_EQ(set.All()[2].Address, 0x300);
  EXPECT_TRUE(set.Clear(0x200));
  EXPECT_FALSE(set.Clear(0x200));
  EXPECT_EQ(set.At(0x200), nullptr);
  EXPECT_NE(set.At(0x300), nullptr);
}

TEST_F(BreakPointSetTest, AFullTargetRefusesAFurtherOneButTakesAChangedOne) {
  TBreakPointSet set(1);
  EXPECT_TRUE(set.Set(0x100).Set);
  const TBreakPointAnswer refused = set.Set(0x200);
  EXPECT_FALSE(refused.Set);
  EXPECT_EQ(refused.Message, "The target holds 1 break point; clear one to set another");
  // The limit counts addresses, not calls: 100H is already held, so this changes its condition
  // although the set is full.
  EXPECT_TRUE(set.Set(0x100, "A == 1").Set);
  ASSERT_EQ(set.All().size(), 1u);
  EXPECT_TRUE(set.All()[0].Condition);
  set.ClearAll();
  EXPECT_TRUE(set.Set(0x200).Set);
}

TEST_F(BreakPointSetTest, ABadConditionSetsNothing) {
  TBreakPointSet set;
  const TBreakPointAnswer answer = set.Set(0x100, "A ==");
  EXPECT_FALSE(answer.Set);
  EXPECT_EQ(answer.Message, "Condition, column 5: a number, a name, a memory read or '(' expected");
  EXPECT_TRUE(set.All().empty());
}

TEST_F(BreakPointSetTest, HitsCountWhereTheConditionHoldsAndStopFromTheirNumberOn) {
  TBreakPointSet set;
  ASSERT_TRUE(set.Set(0x100, "R7 >= 2", 2).Set);
  // With a hit count of 2, R7 = 2 is the first hit and runs on, R7 = 1 fails the condition and
  // leaves the count alone, and R7 = 3 is the second hit and stops. Later hits stop too.
  const struct {
    std::uint8_t r7;
    bool stops;
    std::uint32_t hits;
  } arrivals[] = {{0, false, 0}, {2, false, 1}, {1, false, 1}, {3, true, 2}, {4, true, 3}};
  for (const auto& arrival : arrivals) {
    target.WriteInRam(arrival.r7, 0x07);
    // Reached changes the count, so it is called once for each arrival and the hits are read
    // afterwards.
    EXPECT_EQ(set.Reached(0x100, target), arrival.stops) << int{arrival.r7};
    EXPECT_EQ(set.At(0x100)->Hits, arrival.hits) << int{arrival.r7};
  }
  EXPECT_FALSE(set.Reached(0x101, target));
  // Set again, the break point counts from nothing.
  ASSERT_TRUE(set.Set(0x100).Set);
  EXPECT_EQ(set.At(0x100)->Hits, 0u);
  EXPECT_TRUE(set.Reached(0x100, target));
}

}  // namespace

namespace {

// The data break points of the set go into a run request, whose simulator
// run stops after the access: here MOV 30h,#1 at 0100h.
TEST_F(BreakPointSetTest, DataBreakPointsStopTheSimulatorsRunsOfTheRequest) {
  TBreakPointSet set;
  const DataBreakPoint write30{DataSpace::kDirect, 0x30, DataAccessKind::kWrite};
  const DataBreakPoint alsoRam30{DataSpace::kInternal, 0x30, DataAccessKind::kWrite};
  EXPECT_TRUE(set.SetData(write30).Set);
  EXPECT_TRUE(set.SetData(write30).Set);
  // Direct and internal 30H are the same byte, yet the set holds them as two points, since the
  // space is part of a point's identity. The repeated direct one adds nothing.
  EXPECT_TRUE(set.SetData(alsoRam30).Set);
  EXPECT_EQ(set.Data().Points().size(), 2u);
  EXPECT_TRUE(set.ClearData(write30));
  EXPECT_FALSE(set.ClearData(write30));

  target.WriteCode(0x75, 0x100);
  target.WriteCode(0x30, 0x101);
  target.WriteCode(0x01, 0x102);
  target.PC = 0x100;
  // The end address lies beyond the instruction at 100H, so a run that missed the write would not
  // give the data access reason checked below.
  RunRequest request = RunRequest::ToAddress(0x104);
  request.dataBreakPoints = set.Data();
  const StopEvent stop = target.Run(request);
  EXPECT_EQ(stop.reason, StopReason::kDataAccess);
  // The stop comes after the three-byte MOV has finished, so PC is 100H + 3.
  EXPECT_EQ(stop.pc, 0x103);
  ASSERT_TRUE(stop.dataPoint.has_value());
  EXPECT_EQ(*stop.dataPoint, alsoRam30) << "the byte is the same: the point left watches it";
}

TEST_F(BreakPointSetTest, AnInCircuitDebuggersSetRefusesDataBreakPoints) {
  TBreakPointSet set(2);
  const TBreakPointAnswer answer = set.SetData({DataSpace::kExternal, 0x7654, DataAccessKind::kRead});
  EXPECT_FALSE(answer.Set);
  EXPECT_EQ(answer.Message, "The in-circuit debugger has no data break points");
  EXPECT_TRUE(set.Data().Empty());
}

}  // namespace
