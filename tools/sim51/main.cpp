// sim51: loads an Intel HEX file into the simulator engine, runs it through
// the engine's Run and reports. Exit status: 0 at the stop point, 1 at the
// break point or after a data break point's access, 3 when the step limit
// ended the run (or the terminal's quit key, Ctrl-], on a --uart stdio
// line), 4 when the chip powered down, 2 for usage and file errors.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "mcs51/hex_text.h"
#include "platform/clock.h"
#include "platform/serial/host_line.h"
#include "platform/standard_options.h"
#include "sim/engine_state.h"
#include "sim/simulator_runs.h"
#include "sim/state/state_file.h"
#include "target/program_file.h"
#include "target/target.h"
#include "tools/sim51/code_symbols.h"
#include "tools/sim51/coverage_recorder.h"
#include "tools/sim51/serial_links.h"
#include "tools/sim51/rate_note.h"
#include "tools/sim51/sim51_options.h"
#include "tools/sim51/state_report.h"
#include "tools/sim51/uart_input_file.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitStepLimit = 3;
constexpr int kExitPowerDown = 4;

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

// Between pieces of the run: the --uart-in file fed to the receive line as
// it takes its bytes, and once the chip first transmits, a note when its
// bit rate is off from the host line's.
void WatchTheChip(TTarget& target, sim51::UartInputFile* uartInput,
                  const PeripheralSettings& settings) {
  sim::Chip8052& chip = target.Engine().chip->peripherals;
  if (uartInput != nullptr) uartInput->Feed(chip);
  target.Engine().runWatch = [&target, &chip, uartInput, settings, noted = false]() mutable {
    if (uartInput != nullptr) uartInput->Feed(chip);
    if (!noted && chip.HasTransmitted()) {
      noted = true;
      if (const auto note = sim51::RateNote(target, settings.xtalHz, settings.baud))
        std::fprintf(stderr, "sim51: %s\n", note->c_str());
    }
    return false;
  };
}

// A pin stream's bad line, found at the start or during the run.
std::optional<std::string> PinStreamError(const PeripheralSettings& settings) {
  if (!settings.pinStream || settings.pinStream->Error().empty()) return std::nullopt;
  return settings.pinStream->Error();
}

int ExitStatus(sim::RunEnd end) {
  switch (end) {
    case sim::RunEnd::kStopPoint: return 0;
    case sim::RunEnd::kBreakPoint:
    case sim::RunEnd::kDataAccess: return 1;
    case sim::RunEnd::kPowerDown: return kExitPowerDown;
    case sim::RunEnd::kEscape:
    case sim::RunEnd::kStepLimit: break;
  }
  return kExitStepLimit;
}

// The run starts from the saved state: PC and the cycle count are the
// target's copies of the engine's.
std::optional<std::string> StartFromState(TTarget& target, const std::string& path) {
  if (auto error = sim::LoadStateFile(path, target.Engine())) return error;
  target.PC = target.Engine().Pc();
  CycleCount = static_cast<std::int32_t>(target.Engine().Cycles());
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = sim51::ParseOptions(arguments);
  if (const auto* error = std::get_if<sim51::UsageError>(&parsed)) {
    return Fail(error->message + " (" + std::string(sim51::kUsage) + ")");
  }
  auto options = std::get<sim51::Options>(parsed);
  if (options.help) return platform::PrintStandardAnswer("sim51", sim51::kHelp);
  if (options.version)
    return platform::PrintStandardAnswer("sim51", platform::VersionLine("sim51") + "\n");

  if (const auto error = FinishPeripheralOptions(options.peripherals)) return Fail(*error);
  const PeripheralOptions& chipOptions = options.peripherals;

  std::unique_ptr<sim51::SerialLinks> serial;
  if (chipOptions.on) {
    std::unique_ptr<platform::HostLine> host;
    try {
      if (chipOptions.uartHost == UartHost::kPty) {
        // Nobody reading the line does not slow the chip: what the
        // pseudo-terminal cannot take is lost, as on a real line.
        auto pty = std::make_unique<platform::PtyHostLine>(platform::kNoWaitForReader);
        std::fprintf(stderr, "sim51: serial line on %s\n", pty->SlavePath().c_str());
        host = std::move(pty);
      }
    } catch (const std::system_error& error) {
      return Fail(std::string("no pseudo-terminal for the serial line: ") + error.what());
    }
    if (chipOptions.uartHost == UartHost::kStdio)
      host = std::make_unique<platform::TerminalHostLine>(0, 1);
    serial = std::make_unique<sim51::SerialLinks>(std::move(host), chipOptions.uartOut);
    if (!serial->Ok()) return Fail(chipOptions.uartOut + ": cannot be written");
  }
  platform::SystemClock clock;
  TTarget target(TargetHost{.clock = &clock});
  if (chipOptions.on) target.UsePeripherals(chipOptions.settings, serial.get());
  if (!options.hexFile.empty())
    if (const auto error = LoadProgramFile(target, options.hexFile))
      return Fail(options.hexFile + ": " + error->message);
  if (const auto pinError = PinStreamError(chipOptions.settings)) return Fail(*pinError);
  std::unique_ptr<sim51::UartInputFile> uartInput;
  if (!chipOptions.uartIn.empty()) {
    uartInput = std::make_unique<sim51::UartInputFile>(chipOptions.uartIn);
    if (!uartInput->Ok()) return Fail(chipOptions.uartIn + ": cannot be read");
  }
  if (chipOptions.on) WatchTheChip(target, uartInput.get(), chipOptions.settings);

  if (const auto error = sim51::ResolveStopSymbols(options)) return Fail(*error);

  // Address 0 is no stop point; an empty text would convert to 6659h.
  StopText = mcs51::HexWordText(options.until.value_or(0));
  BreakText = options.breakAt ? mcs51::HexWordText(*options.breakAt) : "";
  target.SetStopPoint();
  target.SetBreakPoint();
  target.SetPC();
  if (!options.loadStateFile.empty())
    if (const auto error = StartFromState(target, options.loadStateFile)) return Fail(*error);

  std::unique_ptr<sim51::CoverageRecorder> coverage;
  if (!options.coverageFile.empty()) {
    auto recorder = sim51::CoverageRecorder::Start(options.coverageFile, options.hexFile, target);
    if (const auto* error = std::get_if<std::string>(&recorder)) return Fail(*error);
    coverage = std::move(std::get<std::unique_ptr<sim51::CoverageRecorder>>(recorder));
  }
  sim::InstructionObserver trace;
  if (options.trace || coverage)
    trace = [&target, &options, &coverage](std::uint16_t address) {
      if (options.trace) std::fputs(sim51::TraceLine(target, address).c_str(), stdout);
      if (coverage) coverage->Executed(address);
    };
  const auto started = std::chrono::steady_clock::now();
  const sim::RunResult result = sim::RunTarget(target, options.StepLimit(), options.dataBreakPoints, trace);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

  // A saved run goes on from its state: a frame still on the line is the
  // continuation's to finish, not this session's to drain.
  if (!options.saveStateFile.empty()) {
    if (const auto error = sim::SaveStateFile(options.saveStateFile, target.Engine())) return Fail(*error);
    if (serial) serial->Write(target.Engine().chip->peripherals.TakeTransmitted());
  } else if (serial) {
    serial->Write(target.Engine().chip->peripherals.DrainTransmitted());
  }
  const bool outputFailed = serial && serial->OutputFailed();
  serial.reset();  // the terminal back to its own mode before the report
  if (outputFailed) return Fail(chipOptions.uartOut + ": cannot be written");
  if (const auto pinError = PinStreamError(chipOptions.settings)) return Fail(*pinError);
  if (coverage)
    if (const auto error = coverage->Finish(target.PC)) return Fail(*error);
  if (options.dump) {
    std::fputs(sim51::DumpText(target, result.steps, options.xram).c_str(), stdout);
    if (result.end == sim::RunEnd::kPowerDown) std::fputs("END=POWER-DOWN\n", stdout);
    if (result.dataPoint) std::fputs(sim51::DataBreakLine(*result.dataPoint).c_str(), stdout);
  }
  if (options.bench) PrintBench(result, elapsed.count());
  return ExitStatus(result.end);
}
