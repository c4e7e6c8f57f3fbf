#pragma once
// One simulated 8051 as every program that runs one hosts it: simdbg's and
// sim51's engine (TTarget::EngineState) and the ICD emulator. The host holds
// the choice of core (the CPU alone, or an 8052 with its peripherals, which
// takes over the CPU's memories), resets it, serves the host end of the
// chip's serial line, keeps a paced run to the crystal, and runs in chunks
// of instructions with the stop tests of a run request between them.
//
// A run stops after an instruction that reaches one of the request's points
// (run_request.h: one flag byte of a 64 K table is tested per instruction,
// so a request with a thousand C lines costs what one stop point costs), when
// its step limit is used up, when the chip powers down, when the host's
// serial line ends, or when the run watch says so; with data break points,
// after an instruction that touches a watched byte (each instruction's
// accesses are then worked out before it runs, which slows the run; without
// them the run tests nothing more). The watch is asked every
// `interval` instructions; the serial line is served and the pace kept every
// chunk: a few milliseconds of the chip when a line or a pace is there, and
// kKeyPollInterval instructions otherwise. An observer sees every
// instruction and slows the run to one instruction per call of the core.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/serial/host_line.h"
#include "sim/mcs51_core.h"
#include "sim/peripherals/chip_8052.h"
#include "sim/simulator_memory.h"
#include "target/peripheral_settings.h"
#include "target/run_request.h"

namespace sim {

using PlainCore = Mcs51Core<SimulatorMemory>;
using ChipCore = Mcs51Core<SimulatorMemory, Chip8052>;

inline constexpr std::uint64_t kKeyPollInterval = 32768;
// Instructions between two services of the host serial line and checks of
// the pace in a run that has either: a few milliseconds of a real chip.
inline constexpr std::uint64_t kServedChunk = 4096;
inline constexpr std::uint64_t kUnlimitedSteps = std::numeric_limits<std::uint64_t>::max();

// kEscape: the watch ended the run, or the host serial line ended;
// kPowerDown: the program set PCON's PD bit (with peripherals only);
// kDataAccess: an instruction touched a byte of the request's data break
// points.
enum class RunEnd : std::uint8_t {
  kStopPoint = 0,
  kBreakPoint = 1,
  kEscape = 2,
  kStepLimit = 3,
  kPowerDown = 4,
  kDataAccess = 5,
};

struct RunResult {
  RunEnd end = RunEnd::kStopPoint;
  std::uint64_t steps = 0;  // instructions executed; an idle machine cycle counts as one
  // With kDataAccess: the point whose byte the last instruction touched.
  std::optional<DataBreakPoint> dataPoint;
};

// Called after each instruction with the address it was fetched from.
using InstructionObserver = std::function<void(std::uint16_t instructionAddress)>;

struct RunWatch {
  InstructionObserver observer;
  std::function<bool()> interrupted;  // true ends the run (kEscape)
  std::uint64_t interval = kKeyPollInterval;
};

struct SimulatorHost {
  PlainCore core;
  std::unique_ptr<ChipCore> chip;
  platform::HostLine* serialLine = nullptr;  // with peripherals only
  // A paced run keeps to pacedCrystalHz on this clock; 0: full speed.
  platform::Clock* clock = nullptr;
  std::uint32_t pacedCrystalHz = 0;
  // A flag byte per code address, set for a run's points while it runs.
  std::unique_ptr<std::uint8_t[]> pointFlags;
  // Instructions run since the host was made, an idle machine cycle counting
  // as one, whatever resets or loads came between: the clock a history of
  // the run is kept by (sim/state).
  std::uint64_t instructions = 0;

  // The 8052 from now on, on the CPU's memories: a program loaded before
  // stays. serialLine may be null.
  void UsePeripherals(const PeripheralSettings& settings, platform::HostLine* line);
  SimulatorMemory& Memory() { return chip ? chip->memory : core.memory; }
  ShadowCallStack& Calls() { return chip ? chip->calls : core.calls; }
  std::uint16_t Pc() const { return chip ? chip->pc : core.pc; }
  void SetPc(std::uint16_t pc);
  std::uint32_t Cycles() const { return chip ? chip->cycles : core.cycles; }
  void SetCycles(std::uint32_t cycles);
  // Whether a run serves a line or keeps a pace, and so goes in short chunks.
  bool Served() const { return (chip && serialLine != nullptr) || (pacedCrystalHz != 0 && clock != nullptr); }

  // The SFRs' reset values (the 8052's own with peripherals), PC and the
  // cycle count 0, no calls. Internal RAM and the memories keep their
  // contents, and so do SFR bytes the chip does not reset.
  void Reset();
  // A debugger's write: on the 8052 as a program's write acts (SBUF sends,
  // SCON, PCON and IE take effect at once).
  void WriteSfr(std::uint8_t address, std::uint8_t value);
  // Bytes from the host line into the receive line, the transmitted ones out.
  void ServeSerialLine();
  // One instruction, then the serial line served.
  void ExecuteInstruction();
  // A run from PC as the kRun request says, then the serial line served
  // once more for what the last instructions sent.
  RunResult Run(const RunRequest& request, const RunWatch& watch);
};

}  // namespace sim
