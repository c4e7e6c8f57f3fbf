// The cost of a run's history on two programs with input and interrupts:
// the SDCC program whose timer 0 interrupt counts ticks, and Tiny BASIC
// (from the shared real programs) typed a FOR loop at 2400 baud and
// running it. For 10^8 instructions each: a run without history and one
// recording it (the recording's cost), the history's bytes (counter
// history_bytes), one step back from the end, and a run back over all of
// it to a point never reached.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/serial/host_line.h"
#include "sim/simulator_host.h"
#include "sim/state/history.h"
#include "target/hex_line.h"

namespace {

constexpr std::uint64_t kInstructions = 100'000'000;

// Types the script one byte every `every` reads ('~' a pause), drops what
// comes back.
class TypingLine final : public platform::HostLine {
 public:
  TypingLine(std::string script, unsigned every) : script_(std::move(script)), every_(every) {}
  std::vector<std::uint8_t> ReadWaiting() override {
    if (next_ >= script_.size() || ++reads_ % every_ != 0) return {};
    const char next = script_[next_++];
    if (next == '~') return {};
    return {static_cast<std::uint8_t>(next)};
  }
  void Write(std::span<const std::uint8_t>) override {}

 private:
  std::string script_;
  unsigned every_;
  std::size_t next_ = 0;
  unsigned reads_ = 0;
};

struct Program {
  const char* hex;
  const char* typing;  // nullptr: no line
  std::uint32_t baud;
};

const Program kSdccTicker{BENCH_SDCC_TICKER, nullptr, 9600};
const Program kTinyBasicLoop{BENCH_TINY_BASIC, " ~~~~~~~~~~~~10 FOR I=1 TO 30000\r20 NEXT I\rRUN\r", 2400};

struct Machine {
  sim::SimulatorHost host;
  std::unique_ptr<TypingLine> line;
};

bool SetUp(Machine& machine, const Program& program) {
  if (program.typing != nullptr) machine.line = std::make_unique<TypingLine>(program.typing, 4);
  machine.host.UsePeripherals(PeripheralSettings{.baud = program.baud}, machine.line.get());
  machine.host.Reset();
  std::ifstream file(program.hex);
  bool any = false;
  for (std::string text; std::getline(file, text);) {
    const HexLineData data = ParseHexLine(text);
    std::uint16_t address = data.address;
    for (const std::uint8_t byte : data.bytes) machine.host.Memory().CodeByte(address++) = byte;
    any = any || !data.bytes.empty();
  }
  return any;
}

RunRequest Steps(std::uint64_t count) {
  RunRequest request;
  request.stepLimit = count;
  return request;
}

void PlainRun(benchmark::State& state, const Program& program) {
  for (auto _ : state) {
    Machine machine;
    if (!SetUp(machine, program)) return state.SkipWithError("program missing");
    machine.host.Run(Steps(kInstructions), sim::RunWatch{});
  }
}

void RecordedRun(benchmark::State& state, const Program& program) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    Machine machine;
    if (!SetUp(machine, program)) return state.SkipWithError("program missing");
    sim::History history(machine.host);
    history.Run(Steps(kInstructions), sim::RunWatch{});
    bytes = history.Bytes();
  }
  state.counters["history_bytes"] = static_cast<double>(bytes);
}

void StepBack(benchmark::State& state, const Program& program) {
  Machine machine;
  if (!SetUp(machine, program)) return state.SkipWithError("program missing");
  sim::History history(machine.host);
  history.Run(Steps(kInstructions), sim::RunWatch{});
  for (auto _ : state) history.GoTo(machine.host.instructions - 1);
}

void RunBack(benchmark::State& state, const Program& program) {
  Machine machine;
  if (!SetUp(machine, program)) return state.SkipWithError("program missing");
  sim::History history(machine.host);
  history.Run(Steps(kInstructions), sim::RunWatch{});
  for (auto _ : state) benchmark::DoNotOptimize(history.LastArrival(AddressSet{0xFFFF}, history.Newest()));
}

BENCHMARK_CAPTURE(PlainRun, sdcc_ticker, kSdccTicker)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordedRun, sdcc_ticker, kSdccTicker)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepBack, sdcc_ticker, kSdccTicker)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBack, sdcc_ticker, kSdccTicker)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PlainRun, tiny_basic_for_loop, kTinyBasicLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordedRun, tiny_basic_for_loop, kTinyBasicLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepBack, tiny_basic_for_loop, kTinyBasicLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBack, tiny_basic_for_loop, kTinyBasicLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
