// The call stack at a stop in an interrupt routine entered while a called
// function waits, on the simulator with the 8052's timer 0 interrupting,
// and step out of the interrupt routine.
//
//   0000  LJMP  0100
//   000B  LJMP  0400            timer 0's vector
//   0100  MOV   TMOD,#02h       mode 2, reload FEh
//   0103  MOV   TH0,#0FEh
//   0106  MOV   TL0,#0FEh
//   0109  SETB  ET0
//   010B  SETB  EA
//   010D  SETB  TR0
//   010F  LCALL 0200
//   0112  SJMP  $
//   0200  SJMP  $               f waits
//   0400  NOP                   the interrupt routine
//   0401  RETI
#include "core/stack/call_stack.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/run/run_planner.h"
#include "target/target.h"

using namespace core;

namespace {

struct Piece {
  std::uint16_t address;
  std::vector<std::uint8_t> bytes;
};

TEST(CallStack, ThroughACallAndAnInterrupt) {
  TTarget target{TargetHost{}};
  target.UsePeripherals(PeripheralSettings{}, nullptr);
  const Piece program[] = {
      {0x0000, {0x02, 0x01, 0x00}},
      {0x000B, {0x02, 0x04, 0x00}},
      {0x0100, {0x75, 0x89, 0x02, 0x75, 0x8C, 0xFE, 0x75, 0x8A, 0xFE, 0xD2, 0xA9, 0xD2, 0xAF, 0xD2, 0x8C, 0x12,
                0x02, 0x00, 0x80, 0xFE}},
      {0x0200, {0x80, 0xFE}},
      {0x0400, {0x00, 0x32}},
  };
  for (const Piece& piece : program)
    for (std::size_t i = 0; i < piece.bytes.size(); ++i)
      target.WriteCode(piece.bytes[i], static_cast<std::uint16_t>(piece.address + i));
  target.ResetCpu();
  const TLineIndex noLines;
  TBreakPointSet breakPoints;
  TRunPlanner planner(target, noLines, breakPoints);
  target.SetPC(0);
  ASSERT_EQ(planner.RunTo(0x0400).reason, StopReason::kStopPoint);

  const TCallStack stack = CallStackNow(target);
  EXPECT_TRUE(stack.Doubt.empty());
  ASSERT_EQ(stack.Frames.size(), 2u);
  EXPECT_EQ(stack.Frames[0], (CallFrame{0x010F, 0x0200, 0x0112, 0x09, false}));
  EXPECT_TRUE(stack.Frames[1].interrupt);
  EXPECT_EQ(stack.Frames[1].target, 0x000B);
  EXPECT_EQ(stack.Frames[1].returnAddress, 0x0200);
  EXPECT_EQ(stack.Frames[1].sp, 0x0B);

  const std::optional<StopEvent> out = planner.StepOut();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->reason, StopReason::kStopPoint);
  EXPECT_EQ(target.PC, 0x0200);
  EXPECT_EQ(CallStackNow(target).Frames.size(), 1u);
}

}  // namespace
