// Speed of the simulator engine: Run with a stop point over a long program,
// and Step (without its pause) as the listing windows call it in loops.
#include <benchmark/benchmark.h>

#include <string_view>

#include "platform/scripted_input.h"
#include "sim/run_control.h"
#include "target/target.h"

namespace {

// busy_loop.asm: about 65 million instructions of mixed kinds, ending on a
// jump to itself at 0100h.
constexpr std::string_view kBusyLoop[] = {
    ":1F00000075816079407F647E007D0028086455F733A3D220F530B41000DDF0DEECDFE805",
    ":0201000080FE7F",
    ":00000001FF",
};
constexpr std::string_view kFinish = "0100";

struct BenchTarget {
  platform::ScriptedInput keys;
  platform::ManualClock clock;  // Step's pause costs no time here
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};

  BenchTarget() {
    for (const std::string_view line : kBusyLoop) target.LoadHexLine(line);
  }
  void Restart() {
    target.ResetCpu();
    StopText = kFinish;
    target.SetStopPoint();
    target.SetBreakPoint();
    target.SetPC();
  }
};

void RunToStopPoint(benchmark::State& state) {
  BenchTarget bench;
  bench.Restart();
  const std::uint64_t instructions = sim::RunTarget(bench.target, sim::kUnlimitedSteps).steps;
  for (auto _ : state) {
    bench.Restart();
    benchmark::DoNotOptimize(bench.target.Run());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(instructions) * state.iterations());
  state.counters["MIPS"] = benchmark::Counter(static_cast<double>(instructions) * 1e-6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RunToStopPoint)->Unit(benchmark::kMillisecond);

void StepWithoutPause(benchmark::State& state) {
  BenchTarget bench;
  bench.Restart();
  for (auto _ : state) benchmark::DoNotOptimize(bench.target.Step());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StepWithoutPause);

}  // namespace

BENCHMARK_MAIN();
