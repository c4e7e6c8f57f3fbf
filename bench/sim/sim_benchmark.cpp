// Speed of the simulator engine: Run with a stop point over a long program,
// beside it a C-line step's run over the same loop (a run request to 3,000
// line starts, none of them in the loop), and Step (without its pause) as
// the listing windows call it in loops; the same with the 8052's
// peripherals on, idle and at work; and the run with a data break point
// that nothing touches, beside the plain one.
#include <benchmark/benchmark.h>

#include <span>
#include <string_view>

#include "platform/scripted_input.h"
#include "sim/simulator_runs.h"
#include "target/target.h"

namespace {

// busy_loop.asm: about 65 million instructions of mixed kinds, ending on a
// jump to itself at 0100h.
constexpr std::string_view kBusyLoop[] = {
    ":1F00000075816079407F647E007D0028086455F733A3D220F530B41000DDF0DEECDFE805",
    ":0201000080FE7F",
    ":00000001FF",
};
// timer_loop.asm: the same loop while timer 0 interrupts every 256 cycles,
// timer 1 clocks the serial receiver and timer 2 counts.
constexpr std::string_view kTimerLoop[] = {
    ":03000000020030CB",
    ":03000B000531328A",
    ":10003000758160758922758DFD758BFD759850757C",
    ":10004000C804D28ED28C75A88279407F647E007DF0",
    ":100050000028086455F733A3D220F530B41000DD32",
    ":05006000F0DEECDFE81A",
    ":0201000080FE7F",
    ":00000001FF",
};
constexpr std::string_view kFinish = "0100";

enum class Chip { kCpuAlone, kPeripherals };

struct BenchTarget {
  platform::ScriptedInput keys;
  platform::ManualClock clock;  // Step's pause costs no time here
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};

  explicit BenchTarget(Chip chip = Chip::kCpuAlone,
                       std::span<const std::string_view> program = kBusyLoop) {
    if (chip == Chip::kPeripherals) target.UsePeripherals(PeripheralSettings{}, nullptr);
    for (const std::string_view line : program) target.LoadHexLine(line);
  }
  void Restart() {
    target.ResetCpu();
    StopText = kFinish;
    target.SetStopPoint();
    target.SetBreakPoint();
    target.SetPC();
  }
};

void RunProgram(benchmark::State& state, BenchTarget& bench) {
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

void RunToStopPoint(benchmark::State& state) {
  BenchTarget bench;
  RunProgram(state, bench);
}
BENCHMARK(RunToStopPoint)->Unit(benchmark::kMillisecond);

// The run of a C-line step: to any of 3,000 addresses outside the loop and
// to the program's end.
void RunToThousandsOfLineStarts(benchmark::State& state) {
  BenchTarget bench;
  AddressSet lineStarts{0x0100};
  for (unsigned line = 0; line < 3000; ++line) lineStarts.Add(static_cast<std::uint16_t>(0x1000 + 4 * line));
  const RunRequest request = RunRequest::ToAddresses(lineStarts);
  bench.Restart();
  const std::uint64_t instructions = sim::RunTarget(bench.target, sim::kUnlimitedSteps).steps;
  for (auto _ : state) {
    bench.Restart();
    benchmark::DoNotOptimize(bench.target.Run(request));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(instructions) * state.iterations());
  state.counters["MIPS"] = benchmark::Counter(static_cast<double>(instructions) * 1e-6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RunToThousandsOfLineStarts)->Unit(benchmark::kMillisecond);

void RunToStopPointWithIdlePeripherals(benchmark::State& state) {
  BenchTarget bench(Chip::kPeripherals);
  RunProgram(state, bench);
}
BENCHMARK(RunToStopPointWithIdlePeripherals)->Unit(benchmark::kMillisecond);

void RunToStopPointWithPeripheralsAtWork(benchmark::State& state) {
  BenchTarget bench(Chip::kPeripherals, kTimerLoop);
  RunProgram(state, bench);
}
BENCHMARK(RunToStopPointWithPeripheralsAtWork)->Unit(benchmark::kMillisecond);


// An instruction that may touch the watched memory has its accesses worked
// out before it runs: with a point in external RAM only MOVX, with one in
// internal RAM nearly every instruction.
void RunToStopPointWatchingData(benchmark::State& state, DataBreakPoint point) {
  BenchTarget bench;
  DataBreakPoints points;
  points.Add(point);
  bench.Restart();
  const std::uint64_t instructions = sim::RunTarget(bench.target, sim::kUnlimitedSteps, points).steps;
  for (auto _ : state) {
    bench.Restart();
    benchmark::DoNotOptimize(sim::RunTarget(bench.target, sim::kUnlimitedSteps, points));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(instructions) * state.iterations());
  state.counters["MIPS"] = benchmark::Counter(static_cast<double>(instructions) * 1e-6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(RunToStopPointWatchingData, ExternalRam,
                  DataBreakPoint{DataSpace::kExternal, 0xFFFF, DataAccessKind::kWrite})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunToStopPointWatchingData, InternalRam,
                  DataBreakPoint{DataSpace::kInternal, 0xFF, DataAccessKind::kWrite})
    ->Unit(benchmark::kMillisecond);

void StepWithoutPause(benchmark::State& state) {
  BenchTarget bench;
  bench.Restart();
  for (auto _ : state) benchmark::DoNotOptimize(bench.target.Step());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StepWithoutPause);

}  // namespace

BENCHMARK_MAIN();
