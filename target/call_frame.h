#pragma once
// One entry of a call stack: a call instruction, or an interrupt the chip
// vectored, whose return has not yet happened.
#include <cstdint>

struct CallFrame {
  // The ACALL or LCALL; for an interrupt, the instruction it came before.
  std::uint16_t callSite = 0;
  std::uint16_t target = 0;  // the routine called, or the interrupt's vector
  std::uint16_t returnAddress = 0;
  // SP once the return address was pushed: the return address lies in
  // internal RAM at sp - 1 (low byte) and sp (high byte).
  std::uint8_t sp = 0;
  bool interrupt = false;

  friend bool operator==(const CallFrame&, const CallFrame&) = default;
};
