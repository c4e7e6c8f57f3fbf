/*
 * Moves through a run's record and keeps TTarget's PC and cycle count in step with the engine's.
 * Synced copies them into the engine before a move, and Follow copies them back afterwards.
 * KeepRunHistory makes the record on first use.
 */
#include "sim/simulator_run_history.h"

#include <memory>

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "sim/engine_state.h"

namespace sim {

namespace {

// The host as TTarget has it between runs, PC and cycle count included.
SimulatorHost& Synced(TTarget& target) {
  target.Engine().SetPc(target.PC);
  target.Engine().SetCycles(static_cast<std::uint32_t>(CycleCount));
  return target.Engine();
}

}  // namespace

// Synced runs before history_ is built, so the record is given a host already at TTarget's PC.
SimulatorRunHistory::SimulatorRunHistory(TTarget& target, std::size_t memoryBound)
    : target_(target), history_(Synced(target), {.memoryBound = memoryBound}) {}

std::uint64_t SimulatorRunHistory::Position() const { return target_.Engine().instructions; }

bool SimulatorRunHistory::GoTo(std::uint64_t position) {
  Synced(target_);
  const bool reached = history_.GoTo(position);
  // Runs on failure too, so TTarget matches the engine either way.
  Follow();
  return reached;
}

std::optional<std::uint64_t> SimulatorRunHistory::LastArrival(const AddressSet& addresses, std::uint64_t before,
                                                              const std::function<bool(std::uint8_t sp)>& accepts) {
  std::function<bool(SimulatorHost&)> onHost;
  if (accepts)
    onHost = [this, &accepts](SimulatorHost& host) {
      // accepts is passed only SP; PC is set here for it to read, while CycleCount waits for
      // Follow.
      target_.PC = host.Pc();
      return accepts(host.Memory().Sfr(mcs51::sfr::kSp));
    };
  Synced(target_);
  const std::optional<std::uint64_t> found = history_.LastArrival(addresses, before, onHost);
  Follow();
  return found;
}

void SimulatorRunHistory::Follow() {
  target_.PC = target_.Engine().Pc();
  CycleCount = static_cast<std::int32_t>(target_.Engine().Cycles());
  StartText = mcs51::HexWordText(target_.PC);
}

}  // namespace sim

RunHistory* KeepRunHistory(TTarget& target, std::size_t memoryBound) {
  TTarget::EngineState& engine = target.Engine();
  // Once a record exists, a later call's memoryBound is ignored.
  if (!engine.history) engine.history = std::make_unique<sim::SimulatorRunHistory>(target, memoryBound);
  return engine.history.get();
}
