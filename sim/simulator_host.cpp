#include "sim/simulator_host.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "mcs51/sfr_addresses.h"
#include "sim/instruction_accesses.h"

namespace sim {

namespace {

struct SfrResetValue {
  std::uint8_t address;
  std::uint8_t value;
};

// The SFR bytes a reset of the CPU alone writes; every other SFR keeps its
// contents.
constexpr SfrResetValue kSfrResetValues[] = {
    {0x82, 0x00}, {0x83, 0x00}, {0x88, 0x00}, {0x89, 0x00}, {0x8A, 0x00}, {0x8B, 0x00},
    {0x8C, 0x00}, {0x8D, 0x00}, {0x98, 0x00}, {0xA8, 0x00}, {0xA9, 0x00}, {0xAA, 0x00},
    {0xAB, 0x00}, {0xC8, 0x00}, {0xC9, 0x00}, {0xCA, 0x00}, {0xCB, 0x00}, {0xD0, 0x00},
    {0xDA, 0x00}, {0xDB, 0x00}, {0xE0, 0x00}, {0xE8, 0x00}, {0xEA, 0x00}, {0xEB, 0x00},
    {0xEC, 0x00}, {0xED, 0x00}, {0xEF, 0x00}, {0xF0, 0x00}, {0xF8, 0x00}, {0xFC, 0x00},
    {0xFD, 0x00}, {0xFE, 0x00}, {0xFF, 0x00}, {0x80, 0xFF}, {0x90, 0xFF}, {0xA0, 0xFF},
    {0xB0, 0xFF}, {0xC0, 0xFF}, {0x81, 0x07}, {0x87, 0x60}, {0xB8, 0x80}, {0xD8, 0x80},
    {0xC5, 0xC0}, {0xEE, 0xC0}, {0xD9, 0xF8},
};

// The points a run ends at, marked in the host's table of 64 K flag bytes
// (one load and test after every instruction) for the run's length; only
// at a marked address does the run look at which point it is.
class RunPoints {
 public:
  RunPoints(const RunRequest& runRequest, std::uint8_t* flags)
      : request(runRequest), table(flags), marked_(runRequest.stops.Addresses()) {
    const std::vector<std::uint16_t> breaks = runRequest.breakPoints.Addresses();
    marked_.insert(marked_.end(), breaks.begin(), breaks.end());
    for (const std::uint16_t address : marked_) table[address] = 1;
  }
  ~RunPoints() {
    for (const std::uint16_t address : marked_) table[address] = 0;
  }
  RunPoints(const RunPoints&) = delete;
  RunPoints& operator=(const RunPoints&) = delete;

  // Whether the core, standing at a marked address, ends the run there, and
  // as what.
  template <class Core>
  std::optional<RunEnd> Reached(Core& core) const {
    if (request.breakPoints.Contains(core.pc)) return RunEnd::kBreakPoint;
    if (request.stops.Contains(core.pc) && request.StackAllows(core.memory.Sfr(mcs51::sfr::kSp)))
      return RunEnd::kStopPoint;
    return std::nullopt;
  }

  // Whether the instruction at pc reads or writes a watched byte; the access
  // is kept for the stop.
  bool TouchesWatched(SimulatorMemory& memory, std::uint16_t pc) const {
    if ((MemoriesOfOpcode(memory.Code(pc)) & request.dataBreakPoints.Memories()) == 0) return false;
    for (const DataAccess& access : AccessesOfInstruction(memory, pc)) {
      if (request.dataBreakPoints.Watches(access)) {
        watched = access;
        return true;
      }
    }
    return false;
  }

  const RunRequest& request;
  std::uint8_t* const table;
  mutable std::optional<DataAccess> watched;

 private:
  std::vector<std::uint16_t> marked_;
};

// Keeps a paced run from getting ahead of the crystal: a machine cycle is
// twelve of its periods.
class Pacer {
 public:
  explicit Pacer(const SimulatorHost& host)
      : clock_(host.clock),
        crystalHz_(host.clock != nullptr ? host.pacedCrystalHz : 0),
        lastCycles_(host.Cycles()),
        startMs_(crystalHz_ != 0 ? clock_->Milliseconds() : 0) {}

  void Keep(std::uint32_t cycles) {
    if (crystalHz_ == 0) return;
    elapsedCycles_ += static_cast<std::uint32_t>(cycles - lastCycles_);
    lastCycles_ = cycles;
    const std::uint64_t chipMs = elapsedCycles_ * 12 * 1000 / crystalHz_;
    const std::uint64_t hostMs = clock_->Milliseconds() - startMs_;
    if (chipMs > hostMs) clock_->Pause(static_cast<int>(chipMs - hostMs));
  }

 private:
  platform::Clock* clock_;
  std::uint32_t crystalHz_;
  std::uint32_t lastCycles_;
  std::uint64_t elapsedCycles_ = 0;
  std::uint64_t startMs_;
};

// kDataAccess from the loop: the instruction at PC, not yet run, touches a
// watched byte. Without data break points (kWatchData false) the loop tests
// nothing but the one bit.
template <bool kWatchData, class Core>
RunEnd RunLoop(SimulatorHost& host, Core& core, const RunPoints& points, const RunWatch& watch,
               std::uint64_t& steps) {
  Pacer pacer(host);
  const std::uint8_t* const table = points.table;
  const auto atPoint = [table](std::uint16_t pc) { return table[pc] != 0; };
  const std::uint64_t serviceChunk = host.Served() ? kServedChunk : kKeyPollInterval;
  // Data break points look at the instruction's operands in memory, which
  // holds the registers only between the core's runs: one instruction each.
  const std::uint64_t chunk = watch.observer || kWatchData ? 1 : serviceChunk;
  const std::uint64_t maxSteps = points.request.stepLimit;
  std::uint64_t sinceService = 0;
  std::uint64_t sincePoll = 0;
  while (steps < maxSteps) {
    const std::uint16_t instructionAddress = core.pc;
    const std::uint64_t executed = core.RunUntil(atPoint, std::min(chunk, maxSteps - steps));
    steps += executed;
    host.instructions += executed;
    sinceService += executed;
    sincePoll += executed;
    if (watch.observer) watch.observer(instructionAddress);
    if (table[core.pc] != 0)
      if (const std::optional<RunEnd> end = points.Reached(core)) return *end;
    if constexpr (kWatchData) {
      if (steps < maxSteps && points.TouchesWatched(core.memory, core.pc)) return RunEnd::kDataAccess;
    }
    if constexpr (Core::PeripheralModel::kPresent) {
      if (core.peripherals.PoweredDown()) return RunEnd::kPowerDown;
    }
    if (sinceService >= serviceChunk) {
      sinceService = 0;
      host.ServeSerialLine();
      if (host.serialLine != nullptr && host.serialLine->Ended()) return RunEnd::kEscape;
      pacer.Keep(core.cycles);
    }
    if (sincePoll >= watch.interval) {
      sincePoll = 0;
      if (watch.interrupted && watch.interrupted()) return RunEnd::kEscape;
    }
  }
  return RunEnd::kStepLimit;
}

template <bool kWatchData>
RunEnd RunOnCore(SimulatorHost& host, const RunPoints& points, const RunWatch& watch, std::uint64_t& steps) {
  return host.chip ? RunLoop<kWatchData>(host, *host.chip, points, watch, steps)
                   : RunLoop<kWatchData>(host, host.core, points, watch, steps);
}

}  // namespace

void SimulatorHost::UsePeripherals(const PeripheralSettings& settings, platform::HostLine* line) {
  chip = std::make_unique<ChipCore>(std::move(core.memory));
  core = PlainCore{};
  chip->peripherals.Configure(settings);
  serialLine = line;
}

void SimulatorHost::SetPc(std::uint16_t pc) { (chip ? chip->pc : core.pc) = pc; }

void SimulatorHost::SetCycles(std::uint32_t cycles) { (chip ? chip->cycles : core.cycles) = cycles; }

void SimulatorHost::Reset() {
  if (chip)
    chip->peripherals.Reset(&chip->memory.Sfr(0x80));
  else
    for (const SfrResetValue& reset : kSfrResetValues) core.memory.Sfr(reset.address) = reset.value;
  Calls().Clear();
  SetPc(0);
  SetCycles(0);
}

void SimulatorHost::WriteSfr(std::uint8_t address, std::uint8_t value) {
  if (chip)
    chip->peripherals.WriteFromHost(chip->memory, address, value);
  else
    core.memory.Sfr(address) = value;
}

// The host's bytes are taken only as fast as the line carries them: an
// endless source waits on the host side.
void SimulatorHost::ServeSerialLine() {
  if (!chip || serialLine == nullptr) return;
  constexpr std::size_t kBytesAhead = 16;
  if (chip->peripherals.ReceiveWaiting() < kBytesAhead)
    chip->peripherals.QueueReceive(serialLine->ReadWaiting());
  serialLine->Write(chip->peripherals.TakeTransmitted());
}

void SimulatorHost::ExecuteInstruction() {
  ++instructions;
  if (chip) {
    chip->ExecuteInstruction();
    ServeSerialLine();
  } else {
    core.ExecuteInstruction();
  }
}

// A data break point's run stops before the instruction that touches the
// byte, then runs it.
RunResult SimulatorHost::Run(const RunRequest& request, const RunWatch& watch) {
  RunResult result;
  if (!pointFlags) pointFlags = std::make_unique<std::uint8_t[]>(0x10000);
  const RunPoints points(request, pointFlags.get());
  if (request.dataBreakPoints.Empty())
    result.end = RunOnCore<false>(*this, points, watch, result.steps);
  else if (request.stepLimit > 0 && points.TouchesWatched(Memory(), Pc()))
    result.end = RunEnd::kDataAccess;
  else
    result.end = RunOnCore<true>(*this, points, watch, result.steps);
  if (result.end == RunEnd::kDataAccess) {
    const std::uint16_t instructionAddress = Pc();
    ExecuteInstruction();
    ++result.steps;
    if (watch.observer) watch.observer(instructionAddress);
    result.dataPoint = request.dataBreakPoints.PointFor(*points.watched);
  }
  ServeSerialLine();
  return result;
}

}  // namespace sim
