#pragma once
// The simulator target's state in the form s51's is read, for the
// differential tests against s51.
#include <cstdint>

#include "target/target.h"
#include "tests/sim/s51_report.h"

inline s51::StopState StopStateOf(TTarget& target, std::uint64_t instructions) {
  s51::StopState state;
  state.pc = target.PC;
  state.cycles = static_cast<std::uint32_t>(CycleCount);
  state.instructions = instructions;
  for (unsigned i = 0; i < 0x100; ++i)
    state.internalRam.push_back(target.ReadInRam(static_cast<std::uint16_t>(i)));
  for (unsigned i = 0x80; i < 0x100; ++i)
    state.sfr.push_back(target.ReadSfr(static_cast<std::uint16_t>(i)));
  for (unsigned i = 0; i < s51::kAuxDumped; ++i)
    state.aux.push_back(target.ReadAux(static_cast<std::uint16_t>(i)));
  return state;
}
