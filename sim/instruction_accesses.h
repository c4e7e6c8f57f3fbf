#pragma once
// The bytes an instruction will read and write, worked out before it runs
// from its opcode, its operands and the registers they use (bank, Ri, SP,
// DPTR, A, P2): what data break points watch (target/data_break_points.h
// says which accesses count). Reading it changes nothing.
#include <array>
#include <cstdint>

#include "sim/simulator_memory.h"
#include "target/data_break_points.h"

namespace sim {

class InstructionAccesses {
 public:
  // At most two bytes, each read, written or both.
  static constexpr unsigned kMaxAccesses = 4;

  void Add(Location where, DataAccessKind kind) { accesses_[count_++] = {where, kind}; }
  const DataAccess* begin() const { return accesses_.data(); }
  const DataAccess* end() const { return accesses_.data() + count_; }

 private:
  std::array<DataAccess, kMaxAccesses> accesses_{};
  unsigned count_ = 0;
};

// The accesses of the instruction at pc.
InstructionAccesses AccessesOfInstruction(SimulatorMemory& memory, std::uint16_t pc);

// The memories an instruction with this opcode may touch: external RAM for
// MOVX, code for MOVC, internal RAM and SFRs for the rest (whether it touches
// any or not). Telling these apart costs a table load, where working out the
// accesses costs a decode; a run watching external RAM only decodes MOVX.
MemorySet MemoriesOfOpcode(std::uint8_t opcode);

}  // namespace sim
