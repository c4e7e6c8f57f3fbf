// Step and Run: points, Esc and other keys, cycles, the step limit.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "sim/simulator_runs.h"
#include "sim_test_target.h"

namespace {

using platform::keys::kEsc;

// 0100h: SJMP 0100h (a loop on itself).
const std::vector<std::uint8_t> kLoopOnItself = {0x80, 0xFE};
// 0100h: INC A; SJMP 0100h.
const std::vector<std::uint8_t> kCountingLoop = {0x04, 0x80, 0xFD};

TEST(Run, LoopOnTheStopPointStopsAfterOneInstruction) {
  SimTestTarget sim;
  sim.Place(0x0100, kLoopOnItself);
  StartText = StopText = "0100";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  sim.target.SetBreakPoint();
  EXPECT_EQ(sim.target.Run(), 0);
  EXPECT_EQ(CycleCount, 2);
  EXPECT_EQ(StartText, "0100");
}

TEST(Run, BreakPointWinsOverTheSameStopPoint) {
  SimTestTarget sim;
  sim.Place(0x0100, kCountingLoop);
  StartText = "0100";
  StopText = BreakText = "0101";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  sim.target.SetBreakPoint();
  EXPECT_EQ(sim.target.Run(), 1);
  EXPECT_EQ(sim.target.PC, 0x0101);
  EXPECT_EQ(StartText, "0101");
}

TEST(Run, BreakPointTextZeroMeansNone) {
  SimTestTarget sim;
  sim.Place(0x0000, {0x00, 0x80, 0xFD});  // NOP; SJMP 0000h
  BreakText = "0000";
  StopText = "0001";
  StartText = "0001";
  sim.target.SetPC();
  sim.target.SetBreakPoint();
  sim.target.SetStopPoint();
  // Passes 0000h on its way round to the stop point.
  EXPECT_EQ(sim.target.Run(), 0);
  EXPECT_EQ(CycleCount, 3);
}

TEST(Run, EscStopsTheRunAndLeavesTheStartPoint) {
  SimTestTarget sim;
  sim.Place(0x0100, kCountingLoop);
  StartText = "0100";
  StopText = "0000";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  sim.keys.PushKey(platform::keys::kEnter);
  sim.keys.PushKey(kEsc);
  sim.keys.PushKey(platform::keys::kSpace);
  EXPECT_EQ(sim.target.Run(), 2);
  EXPECT_EQ(StartText, "0100");
  EXPECT_GT(CycleCount, 0);
  EXPECT_EQ(sim.keys.Pending(), 0u) << "keys pressed during the run are swallowed";
  // The memories keep what ran: A counted once per three cycles.
  EXPECT_EQ(sim.A(), static_cast<std::uint8_t>(CycleCount / 3));
}

TEST(Run, OtherKeysAreSwallowedAndTheRunGoesOn) {
  SimTestTarget sim;
  // 0100h: DJNZ R7,0100h three hundred times over; a key waits throughout.
  sim.Place(0x0100, {0xDE, 0x00, 0xDF, 0xFC});  // DJNZ R6,$+2; DJNZ R7,0100h
  sim.keys.PushKey(platform::keys::F(1));
  StartText = "0100";
  StopText = "0104";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  EXPECT_EQ(sim.target.Run(), 0);
  EXPECT_EQ(sim.keys.Pending(), 0u);
}

TEST(Step, CountsCyclesPausesAndIgnoresPoints) {
  SimTestTarget sim;
  sim.Place(0x0100, kLoopOnItself);
  StartText = BreakText = StopText = "0100";
  sim.target.SetPC();
  sim.target.SetBreakPoint();
  sim.target.SetStopPoint();
  const std::uint64_t before = sim.clock.Milliseconds();
  EXPECT_EQ(sim.target.Step(), 0);
  EXPECT_EQ(CycleCount, 2);
  EXPECT_EQ(StartText, "0100");
  EXPECT_EQ(sim.clock.Milliseconds() - before, 200u);
}

TEST(Step, EscAnswersTwoAndOtherKeysAreDropped) {
  SimTestTarget sim;
  sim.Place(0x0100, kCountingLoop);
  StartText = "0100";
  sim.target.SetPC();
  sim.keys.PushKey(platform::keys::kEnter);
  sim.keys.PushKey(kEsc);
  EXPECT_EQ(sim.target.Step(), 0);
  EXPECT_EQ(sim.target.Step(), 2);
  EXPECT_EQ(sim.keys.Pending(), 0u);
  EXPECT_EQ(StartText, "0100");
}

TEST(RunTarget, StepLimitEndsTheRunWithoutMovingTheStartPoint) {
  SimTestTarget sim;
  sim.Place(0x0100, kCountingLoop);
  StartText = "0100";
  StopText = "0000";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  const sim::RunResult result = sim::RunTarget(sim.target, 7);
  EXPECT_EQ(result.end, sim::RunEnd::kStepLimit);
  EXPECT_EQ(result.steps, 7u);
  EXPECT_EQ(sim.A(), 4);
  EXPECT_EQ(StartText, "0100");
}

TEST(RunTarget, ObserverSeesEveryInstructionAddress) {
  SimTestTarget sim;
  sim.Place(0x0100, kCountingLoop);
  StartText = "0100";
  StopText = "0101";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  std::vector<std::uint16_t> seen;
  const auto result = sim::RunTarget(sim.target, 10, [&](std::uint16_t address) { seen.push_back(address); });
  EXPECT_EQ(result.end, sim::RunEnd::kStopPoint);
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{0x0100}));
}

}  // namespace

// A run watcher is asked in the keyboard's place: the keys stay for it, and
// its true ends the run as Esc does.
struct WatchedRunCase {
  const char* name;
  bool freeRun;      // a free run request, else Run
  const char* stopText;
  int trueOnCall;  // 0: never
  std::uint8_t result;
};

TEST(RunWatch, TheWatcherIsAskedUntilItEndsTheRun) {
  const WatchedRunCase cases[] = {
      {"Run ended by the watcher", false, "0000", 4, 2},
      {"A free run ended by the watcher", true, "0000", 4, 2},
      {"Run to the stop point, 131,000 instructions away", false, "0104", 0, 0},
      {"Run whose arrival the watcher turns into Esc", false, "0102", 1, 2},
  };
  for (const WatchedRunCase& c : cases) {
    platform::ScriptedInput keys;
    platform::ManualClock clock;
    int calls = 0;
    TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = "", .runWatch = [&] {
                                return ++calls == c.trueOnCall;
                              }}};
    // 0100h: DJNZ R6,$+2; DJNZ R7,0100h; SJMP $: a long way to 0104h.
    const std::vector<std::uint8_t> program = {0xDE, 0x00, 0xDF, 0xFC, 0x80, 0xFE};
    std::uint16_t address = 0x0100;
    for (const std::uint8_t byte : program) target.WriteCode(byte, address++);
    keys.PushKey(platform::keys::kEsc);
    StartText = "0100";
    StopText = c.stopText;
    target.SetPC();
    target.SetStopPoint();
    const std::uint8_t result =
        c.freeRun ? (target.Run(RunRequest::FreeRun()).reason == StopReason::kPause ? 2 : 0) : target.Run();
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(keys.Pending(), 1u) << c.name << ": the engine left the keys to the watcher";
    // Once more as the run ends, for the keys that came after the Esc.
    if (c.trueOnCall != 0) {
      EXPECT_EQ(calls, c.trueOnCall + 1) << c.name;
    } else {
      EXPECT_GT(calls, 1) << c.name << ": asked on the way and as the run ends";
    }
  }
}

TEST(RunWatch, APacedRunAsksTheWatcherEveryFewMilliseconds) {
  platform::ManualClock clock;
  std::vector<std::uint64_t> askedAt;
  TTarget target{TargetHost{.clock = &clock, .portArgument = "", .runWatch = [&] {
                              askedAt.push_back(clock.Milliseconds());
                              return askedAt.size() == 20;
                            }}};
  PeripheralSettings settings;
  settings.realtime = true;
  target.UsePeripherals(settings, nullptr);
  target.WriteCode(0x80, 0x0000);  // SJMP $, two machine cycles
  target.WriteCode(0xFE, 0x0001);
  EXPECT_EQ(target.Run(), 2);
  ASSERT_EQ(askedAt.size(), 21u) << "twenty during the run, one as it ends";
  for (std::size_t i = 1; i < 20; ++i)
    EXPECT_LE(askedAt[i] - askedAt[i - 1], 10u) << "between the calls " << i << " and " << i + 1;
  EXPECT_GE(askedAt.back(), 100u) << "the run kept the crystal's pace";
}
