/*
 * Counts executions per code address and settles a conditional jump one step late: Executed first
 * gives the pending jump its way from the new address, then counts the new instruction and leaves
 * it pending if it is such a jump. Ended settles the last one.
 */
#include "tools/sim51/execution_counts.h"

#include "sim/engine_state.h"
#include "sim/instruction_tables.h"

namespace sim51 {

bool IsConditionalJump(std::uint8_t opcode) {
  const unsigned row = opcode >> 4;
  const bool bitOrAccumulatorJump = (opcode & 0x0F) == 0 && row >= 0x1 && row <= 0x7;
  const bool compare = opcode >= 0xB4 && opcode <= 0xBF;
  // D6h and D7h lie between the two DJNZ forms and are no jumps.
  const bool decrement = opcode == 0xD5 || (opcode >= 0xD8 && opcode <= 0xDF);
  return bitOrAccumulatorJump || compare || decrement;
}

ExecutionCounts::ExecutionCounts(TTarget& target) : target_(target), idle_(CpuIdle()) {}

bool ExecutionCounts::CpuIdle() {
  const auto& chip = target_.Engine().chip;
  return chip && chip->peripherals.Idle();
}

void ExecutionCounts::SettleJump(std::uint16_t next) {
  if (!jump_) return;
  // The cast wraps at the top of code memory: a two-byte jump at FFFEh falls through to 0000h.
  const auto fallThrough =
      static_cast<std::uint16_t>(*jump_ + sim::kInstructionLengths[target_.ReadCode(*jump_)]);
  ++(next == fallThrough ? counts_->notTaken : counts_->taken)[*jump_];
  jump_.reset();
}

void ExecutionCounts::Executed(std::uint16_t address) {
  // idle_ still holds the state after the previous step, so the instruction that enters idle mode
  // is itself counted.
  const bool idleCycle = idle_;
  idle_ = CpuIdle();
  if (idleCycle) return;
  SettleJump(address);
  ++counts_->executed[address];
  if (IsConditionalJump(target_.ReadCode(address))) jump_ = address;
}

void ExecutionCounts::Ended(std::uint16_t pc) { SettleJump(pc); }

}  // namespace sim51
