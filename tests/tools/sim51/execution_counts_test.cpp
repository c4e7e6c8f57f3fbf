// What a run executed, as coverage counts it: instructions, and not the
// machine cycles the CPU spends idle.
#include "tools/sim51/execution_counts.h"

#include <gtest/gtest.h>

#include "tests/sim/peripherals/chip_rig.h"

namespace {

using namespace op;

TEST(ExecutionCounts, CountNoCycleOfTheIdleCpu) {
  ChipRig rig;
  rig.Place(0x000B, {kIncR1, kReti});
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x02, kMovDirectData, at::kTh0, 0x00,
             kMovDirectData, at::kIe, 0x82, kSetb, at::kTr0,
             kOrlDirectData, at::kPcon, 0x01,  // IDL at 010Bh
             kIncR0,                           // 010Eh: the paused PC
             kSjmp, 0xFE});
  StartText = mcs51::HexWordText(ChipRig::kProgramStart);
  StopText = mcs51::HexWordText(0x010F);
  BreakText.clear();
  rig.target.SetPC();
  rig.target.SetStopPoint();
  rig.target.SetBreakPoint();
  sim51::ExecutionCounts counts(rig.target);
  const sim::RunResult result =
      sim::RunTarget(rig.target, 1'000'000, [&counts](std::uint16_t address) { counts.Executed(address); });
  ASSERT_EQ(result.end, sim::RunEnd::kStopPoint);
  ASSERT_GE(result.steps, 256u) << "idle until timer 0 overflowed";
  for (const unsigned address : {0x0100u, 0x010Bu, 0x010Eu, 0x000Bu, 0x000Cu})
    EXPECT_EQ(counts.At(static_cast<std::uint16_t>(address)), 1u) << std::hex << address;
}

}  // namespace
