// The simulator's call stack: frames for ACALL, LCALL and an interrupt's
// vector call, gone again at RET and RETI, and none left behind by code that
// moves SP itself.
#include <gtest/gtest.h>

#include <vector>

#include "mcs51/peripheral_sfrs.h"
#include "tests/sim/sim_test_target.h"
#include "tests/target/run_request_cases.h"

namespace {

using Frames = std::vector<CallFrame>;

CallFrame Call(std::uint16_t site, std::uint16_t target, std::uint16_t back, std::uint8_t sp) {
  return {.callSite = site, .target = target, .returnAddress = back, .sp = sp};
}

Frames StackAt(SimTestTarget& sim, std::uint16_t address) {
  EXPECT_EQ(sim.target.Run(RunRequest::ToAddress(address)).reason, StopReason::kStopPoint);
  return sim.target.CallStack().value_or(Frames{{}});
}

TEST(SimulatorCallStack, NestedCallsAddFramesAndReturnsDropThem) {
  SimTestTarget sim;
  for (const target_test::ProgramPiece& piece : target_test::RecursionProgram())
    sim.Place(piece.address, piece.bytes);
  sim.target.SetPC(target_test::kRecursionStart);
  const CallFrame outer = Call(0x0102, 0x0110, 0x0105, 0x09);
  const CallFrame inner = Call(0x0114, 0x0110, 0x0117, 0x0B);
  EXPECT_EQ(StackAt(sim, 0x0112), (Frames{outer, inner}));
  EXPECT_EQ(StackAt(sim, 0x0117), (Frames{outer, inner}));
  sim.target.Run(RunRequest::OneInstruction());  // the inner RET
  EXPECT_EQ(sim.target.CallStack(), (Frames{outer}));
  EXPECT_EQ(StackAt(sim, 0x0105), Frames{});
}

TEST(SimulatorCallStack, AcallIsACallAndResetForgetsTheFrames) {
  SimTestTarget sim;
  sim.Place(0x0100, {0x31, 0x20});  // ACALL 0120h
  sim.Place(0x0120, {0x00});
  sim.target.SetPC(0x0100);
  EXPECT_EQ(StackAt(sim, 0x0120), (Frames{Call(0x0100, 0x0120, 0x0102, 0x09)}));
  sim.target.ResetCpu();
  EXPECT_EQ(sim.target.CallStack(), Frames{});
}

// Timer 0's flag set by the debugger while main's call waits in a loop.
TEST(SimulatorCallStack, AnInterruptIsAFrameOfItsOwnUntilReti) {
  namespace sfr = mcs51::sfr;
  SimTestTarget sim;
  sim.target.UsePeripherals(PeripheralSettings{}, nullptr);
  sim.Place(0x0000, {0x02, 0x01, 0x00});        // LJMP 0100h
  sim.Place(0x000B, {0x32});                    // RETI
  sim.Place(0x0100, {0x12, 0x01, 0x10});        // LCALL 0110h
  sim.Place(0x0110, {0x80, 0xFE});              // SJMP $
  const CallFrame call = Call(0x0100, 0x0110, 0x0103, 0x09);
  EXPECT_EQ(StackAt(sim, 0x0110), (Frames{call}));
  sim.target.WriteSfr(mcs51::bits::kTf0, sfr::kTcon);
  sim.target.WriteSfr(0x82, sfr::kIe);  // EA, ET0
  const CallFrame interrupt = {
      .callSite = 0x0110, .target = 0x000B, .returnAddress = 0x0110, .sp = 0x0B, .interrupt = true};
  EXPECT_EQ(StackAt(sim, 0x000B), (Frames{call, interrupt}));
  EXPECT_EQ(StackAt(sim, 0x0110), (Frames{call}));
}

TEST(SimulatorCallStack, CodeThatMovesSpLeavesNoStaleFrames) {
  SimTestTarget sim;
  sim.Place(0x0100, {0x12, 0x01, 0x10});  // LCALL 0110h
  // A jump to 0120h through the stack: PUSH its address, RET.
  sim.Place(0x0110, {0x74, 0x20, 0xC0, 0xE0, 0x74, 0x01, 0xC0, 0xE0, 0x22});
  sim.Place(0x0120, {0x75, 0x81, 0x07, 0x00, 0x12, 0x01, 0x30});  // MOV SP,#07h; NOP; LCALL 0130h
  sim.Place(0x0130, {0x00});
  sim.target.SetPC(0x0100);
  const CallFrame first = Call(0x0100, 0x0110, 0x0103, 0x09);
  EXPECT_EQ(StackAt(sim, 0x0120), (Frames{first})) << "the jump's RET returned from nothing";
  EXPECT_EQ(StackAt(sim, 0x0123), Frames{}) << "SP below the call's return address";
  EXPECT_EQ(StackAt(sim, 0x0130), (Frames{Call(0x0124, 0x0130, 0x0127, 0x09)}));
}

}  // namespace
