#pragma once
// tarvik51's simulator: the shared MCS-51 instruction core on tarvik51's
// one-array memory, with the address flag map it stops on, the power-on
// reset and the run that the run commands start.
#include <cstdint>
#include <vector>

#include "platform/input_source.h"
#include "sim/mcs51_core.h"
#include "textdbg/module_tables.h"
#include "textdbg/tarvik_memory.h"
#include "textdbg/tarvik_screen.h"

namespace textdbg {

using TarvikCore = sim::Mcs51Core<TarvikMemory>;

// The run result for Esc; any other result is the marks reached.
inline constexpr std::uint8_t kUserEscape = 3;

// The start and break points of the debugger, which a reset moves to the
// power-on record.
struct RunPoints {
  const TStatement* start = nullptr;
  const TStatement* breakPoint = nullptr;
};

class TarvikSimulator {
 public:
  TarvikSimulator(platform::InputSource& input, TarvikScreen& screen);

  // PC 0000h, both points at the power-on record (the old break point's
  // mark cleared), the cycle count 0, every SFR byte (80h-FFh) FFh and SP 07h.
  // Internal RAM 00h-7Fh keeps its contents.
  void PowerOnReset(RunPoints& points, const TStatement& powerOn);

  // Executes at least one instruction, then stops when the flags of the next
  // instruction's address share a bit with the mask (the result), or on Esc
  // (kUserEscape). Keys other than Esc typed meanwhile are discarded.
  std::uint8_t ExecuteUntil(std::uint8_t stopMask);

  // ExecuteUntil with afUnloaded added to the mask, between "Executing" and
  // "in Halt" on the status line, reporting Esc and an unloaded address on
  // the message line.
  std::uint8_t RunProgram(std::uint8_t stopMask);

  // Takes every key waiting: true when Esc was among them. The run loops'
  // look at the keyboard through it, and so does the pause between F7's
  // breaks, which counts as part of the run.
  bool EscapeTyped();

  void SetFlag(const TStatement& statement, AddressFlag flag);
  void ClearFlag(const TStatement& statement, AddressFlag flag);

  std::uint16_t& PC() { return core.pc; }
  // Machine cycles, the ALE count of the status line.
  std::uint32_t& CycleCounter() { return core.cycles; }

  TarvikCore core;
  std::vector<std::uint8_t> AddressFlags;
  // True except while a run is in progress.
  bool Halted = true;

 private:
  platform::InputSource& input_;
  TarvikScreen& screen_;
};

}  // namespace textdbg
