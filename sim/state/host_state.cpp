/*
 * Saves and restores a machine through one visitor, so both directions go through the same fields
 * in the same order. Code memory and auxiliary RAM are not part of the state; the caller has to
 * keep them.
 */
#include "sim/state/host_state.h"

#include <utility>

#include "sim/state/state_archive.h"

namespace sim {

namespace {

template <class Visit>
void VisitMachine(Visit& visit, SimulatorHost& host) {
  SimulatorMemory& memory = host.Memory();
  for (unsigned address = 0; address < 0x100; ++address) visit(memory.Indirect(static_cast<std::uint8_t>(address)));
  for (unsigned address = 0x80; address < 0x100; ++address) visit(memory.Sfr(static_cast<std::uint8_t>(address)));
  visit(host.chip ? host.chip->pc : host.core.pc);
  visit(host.chip ? host.chip->cycles : host.core.cycles);
  visit(host.instructions);
  // AllFrames and Assign work around a local copy: a writer leaves it as it was, a reader replaces
  // it.
  std::vector<CallFrame> frames = host.Calls().AllFrames();
  visit(frames);
  host.Calls().Assign(frames);
  if (host.chip) visit(host.chip->peripherals);
}

}  // namespace

std::vector<std::uint8_t> SaveMachineState(SimulatorHost& host) {
  StateWriter writer;
  writer(host.chip != nullptr);
  VisitMachine(writer, host);
  return std::move(writer.bytes);
}

std::optional<std::string> RestoreMachineState(SimulatorHost& host, std::span<const std::uint8_t> bytes) {
  StateReader reader(bytes);
  bool withChip = false;
  reader(withChip);
  if (reader.Failed()) return "no machine state";
  if (!withChip && host.chip) return "the state is of the CPU alone, without the 8052's peripherals";
  // The chip must exist before the visit, which picks its fields by host.chip. A wrong length
  // shows only afterwards, when the host may already be overwritten.
  if (withChip && !host.chip) host.UsePeripherals(PeripheralSettings{}, host.serialLine);
  VisitMachine(reader, host);
  if (reader.Failed() || !reader.AtEnd()) return "the machine state is cut short or too long";
  return std::nullopt;
}

}  // namespace sim
