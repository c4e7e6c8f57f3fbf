// Speed of the simulator engine on programs of different kinds, each run
// from reset to its end with TTarget's Run: a bubble sort, multi-byte
// arithmetic, a checksum over external RAM, SDCC-compiled C, and, on the
// 8052, the busy loop with a timer-0 interrupt every 256 cycles and the
// serial port sending without a pause at 9600 baud (programs/*.asm, *.c).
//
// Only Run, the hex loading and the points are used, so the same file
// builds against an older tree for a side-by-side comparison
// (compare_with_tree.sh).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/scripted_input.h"
#include "target/target.h"

namespace {

struct Program {
  const char* file;        // in programs/
  const char* finish;      // where the run ends
  bool peripherals;
};

constexpr Program kBubbleSort = {"bubble_sort.hex", "0100", false};
constexpr Program kMultiByteArithmetic = {"multibyte_arithmetic.hex", "0100", false};
constexpr Program kXramChecksum = {"xram_checksum.hex", "0100", false};
constexpr Program kSdccCrc = {"sdcc_crc.hex", "0197", false};
constexpr Program kTimerAndUart = {"uart_timer_loop.hex", "0100", true};

void RunProgram(benchmark::State& state, const Program& program) {
  platform::ScriptedInput keys;
  platform::ManualClock clock;
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};
  if (program.peripherals) target.UsePeripherals(PeripheralSettings{}, nullptr);
  std::ifstream hex(std::string(BENCH_PROGRAMS_DIR) + "/" + program.file);
  for (std::string line; std::getline(hex, line);) target.LoadHexLine(line);
  std::int64_t cycles = 0;
  for (auto _ : state) {
    target.ResetCpu();
    StopText = program.finish;
    target.SetStopPoint();
    target.SetPC();
    if (target.Run() != 0) state.SkipWithError("the program did not reach its end");
    cycles = CycleCount;
  }
  state.counters["machine_cycles"] = static_cast<double>(cycles);
}

void BubbleSort(benchmark::State& state) { RunProgram(state, kBubbleSort); }
void MultiByteArithmetic(benchmark::State& state) { RunProgram(state, kMultiByteArithmetic); }
void XramChecksum(benchmark::State& state) { RunProgram(state, kXramChecksum); }
void SdccCompiledC(benchmark::State& state) { RunProgram(state, kSdccCrc); }
void TimerInterruptAndUart(benchmark::State& state) { RunProgram(state, kTimerAndUart); }

BENCHMARK(BubbleSort)->Unit(benchmark::kMillisecond);
BENCHMARK(MultiByteArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(XramChecksum)->Unit(benchmark::kMillisecond);
BENCHMARK(SdccCompiledC)->Unit(benchmark::kMillisecond);
BENCHMARK(TimerInterruptAndUart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
