// sim51: loads an Intel HEX file into the simulator engine, runs it through
// the engine's Run and reports. Exit status: 0 at the stop point, 1 at the
// break point, 3 when the step limit ended the run, 2 for usage and file
// errors.
#include <chrono>
#include <cstdio>
#include <string>
#include <variant>

#include "mcs51/hex_text.h"
#include "platform/standard_options.h"
#include "sim/run_control.h"
#include "target/hex_file.h"
#include "target/target.h"
#include "tools/sim51/sim51_options.h"
#include "tools/sim51/state_report.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitStepLimit = 3;

int Fail(const std::string& message) {
  std::fprintf(stderr, "sim51: %s\n", message.c_str());
  return kExitUsage;
}

void PrintBench(const sim::RunResult& result, double seconds) {
  const double mips = seconds > 0 ? static_cast<double>(result.steps) / seconds / 1e6 : 0.0;
  std::fprintf(stderr,
               "sim51: %llu instructions, %u machine cycles, %.3f s, %.1f million instructions/s\n",
               static_cast<unsigned long long>(result.steps), static_cast<std::uint32_t>(CycleCount),
               seconds, mips);
}

int ExitStatus(sim::RunEnd end) {
  switch (end) {
    case sim::RunEnd::kStopPoint: return 0;
    case sim::RunEnd::kBreakPoint: return 1;
    case sim::RunEnd::kEscape:
    case sim::RunEnd::kStepLimit: break;
  }
  return kExitStepLimit;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = sim51::ParseOptions(arguments);
  if (const auto* error = std::get_if<sim51::UsageError>(&parsed)) {
    return Fail(error->message + " (" + std::string(sim51::kUsage) + ")");
  }
  const auto& options = std::get<sim51::Options>(parsed);
  if (options.help) return platform::PrintStandardAnswer("sim51", sim51::kHelp);
  if (options.version)
    return platform::PrintStandardAnswer("sim51", platform::VersionLine("sim51") + "\n");

  TTarget target(TargetHost{});
  if (const std::error_code error = LoadHexFile(target, options.hexFile))
    return Fail(options.hexFile + ": " + error.message());

  // Address 0 is no stop point; an empty text would convert to 6659h.
  StopText = mcs51::HexWordText(options.until.value_or(0));
  BreakText = options.breakAt ? mcs51::HexWordText(*options.breakAt) : "";
  target.SetStopPoint();
  target.SetBreakPoint();
  target.SetPC();

  sim::InstructionObserver trace;
  if (options.trace)
    trace = [&target](std::uint16_t address) {
      std::fputs(sim51::TraceLine(target, address).c_str(), stdout);
    };
  const auto started = std::chrono::steady_clock::now();
  const sim::RunResult result = sim::RunTarget(target, options.StepLimit(), trace);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

  if (options.dump)
    std::fputs(sim51::DumpText(target, result.steps, options.xram).c_str(), stdout);
  if (options.bench) PrintBench(result, elapsed.count());
  return ExitStatus(result.end);
}
