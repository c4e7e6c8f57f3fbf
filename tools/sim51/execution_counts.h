#pragma once
// What a run executed, for its coverage: how often an instruction ran at
// each code address, and for each conditional jump how often it jumped and
// how often it went on to the next instruction. Fed by the run's
// per-instruction observer; a jump's way is known when the next instruction
// is seen (or, for the last one, from the PC the run ended at), so a jump
// followed at once by an interrupt's vector counts as one that jumped. MOVC
// reads are not executions, nor are the machine cycles of an idle CPU (PCON
// IDL), which the observer sees at the paused PC.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "target/target.h"

namespace sim51 {

class ExecutionCounts {
 public:
  explicit ExecutionCounts(TTarget& target);

  // After the step from address: an instruction, or a cycle of the idle CPU.
  void Executed(std::uint16_t address);
  // The run has ended with PC at pc.
  void Ended(std::uint16_t pc);

  std::uint64_t At(std::uint16_t address) const { return counts_->executed[address]; }
  std::uint64_t Taken(std::uint16_t address) const { return counts_->taken[address]; }
  std::uint64_t NotTaken(std::uint16_t address) const { return counts_->notTaken[address]; }

 private:
  void SettleJump(std::uint16_t next);
  bool CpuIdle();

  struct Counts {
    std::array<std::uint64_t, 0x10000> executed{};
    std::array<std::uint64_t, 0x10000> taken{};
    std::array<std::uint64_t, 0x10000> notTaken{};
  };
  TTarget& target_;
  std::unique_ptr<Counts> counts_ = std::make_unique<Counts>();
  // The conditional jump that ran last, its way not yet known.
  std::optional<std::uint16_t> jump_;
  // The CPU was idle after the last step, so the next one is an idle cycle.
  bool idle_ = false;
};

// JBC, JB, JNB, JC, JNC, JZ, JNZ, CJNE and DJNZ.
bool IsConditionalJump(std::uint8_t opcode);

}  // namespace sim51
