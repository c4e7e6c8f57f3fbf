// The simulator's answers to run requests: each kind of request on one
// program (shared with the ICD engine's tests), and the ends only the
// simulator has.
#include <gtest/gtest.h>

#include "mcs51/hex_text.h"
#include "mcs51/peripheral_sfrs.h"
#include "tests/sim/sim_test_target.h"
#include "tests/target/run_request_cases.h"

namespace {

void PlaceRecursionProgram(SimTestTarget& sim) {
  for (const target_test::ProgramPiece& piece : target_test::RecursionProgram())
    sim.Place(piece.address, piece.bytes);
  sim.target.SetPC(target_test::kRecursionStart);
}

TEST(SimulatorRunRequests, EachRequestEndsWhereAndAsItSays) {
  for (const target_test::RunRequestCase& c : target_test::RunRequestCases()) {
    SimTestTarget sim;
    PlaceRecursionProgram(sim);
    const StopEvent stop = sim.target.Run(c.request);
    EXPECT_EQ(stop.reason, c.reason) << c.name;
    EXPECT_EQ(stop.pc, c.pc) << c.name;
    EXPECT_EQ(sim.target.PC, c.pc) << c.name;
    EXPECT_EQ(sim.Sp(), c.sp) << c.name;
    EXPECT_EQ(StartText, mcs51::HexWordText(c.pc)) << c.name;
    EXPECT_EQ(sim.target.LastStop().reason, c.reason) << c.name;
  }
}

TEST(SimulatorRunRequests, SetPcWithAnAddressMovesStartTextAlong) {
  SimTestTarget sim;
  sim.target.SetPC(0x1234);
  EXPECT_EQ(sim.target.PC, 0x1234);
  EXPECT_EQ(StartText, "1234");
}

TEST(SimulatorRunRequests, TheRunWatchPausesAFreeRun) {
  platform::ManualClock clock;
  TTarget target{TargetHost{.clock = &clock, .portArgument = "", .runWatch = [] { return true; }}};
  target.WriteCode(0x80, 0x0000);  // SJMP $
  target.WriteCode(0xFE, 0x0001);
  EXPECT_EQ(target.Run(RunRequest::FreeRun()).reason, StopReason::kPause);
}

TEST(SimulatorRunRequests, PowerDownEndsARunWithPeripherals) {
  SimTestTarget sim;
  sim.target.UsePeripherals(PeripheralSettings{}, nullptr);
  sim.Place(0x0000, {0x43, mcs51::sfr::kPcon, 0x02, 0x80, 0xFE});  // ORL PCON,#02h; SJMP $
  const StopEvent stop = sim.target.Run(RunRequest::FreeRun());
  EXPECT_EQ(stop.reason, StopReason::kPowerDown);
  EXPECT_EQ(stop.pc, 0x0003);
}

// Step and Run leave their end in LastStop too.
TEST(SimulatorRunRequests, StepAndRunTellHowTheyEnded) {
  SimTestTarget sim;
  PlaceRecursionProgram(sim);
  ASSERT_EQ(sim.target.Step(), 0);
  EXPECT_EQ(sim.target.LastStop().reason, StopReason::kStepDone);
  EXPECT_EQ(sim.target.LastStop().pc, 0x0102);
  BreakText = "0114";
  StopText = "0105";
  sim.target.SetBreakPoint();
  sim.target.SetStopPoint();
  ASSERT_EQ(sim.target.Run(), 1);
  EXPECT_EQ(sim.target.LastStop().reason, StopReason::kBreakPoint);
  EXPECT_EQ(sim.target.LastStop().pc, 0x0114);
  ASSERT_EQ(sim.target.Run(), 0);
  EXPECT_EQ(sim.target.LastStop().reason, StopReason::kStopPoint);
  EXPECT_EQ(sim.target.LastStop().pc, 0x0105);
}

}  // namespace
