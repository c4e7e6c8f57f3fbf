#pragma once
// tarvik51's memories as the instruction core sees them. Internal RAM and
// the SFRs are one 256-byte array: direct, indirect and stack addresses all
// reach the same byte, so @R0 = 90h is P1 itself. Code memory and auxiliary
// RAM hold 64 KB each (FFFFh included).
#include <array>
#include <cstdint>
#include <vector>

#include "sim/memory_model.h"

namespace textdbg {

inline constexpr std::size_t kCodeSpaceSize = 0x10000;

class TarvikMemory {
 public:
  TarvikMemory() : code(kCodeSpaceSize, 0xFF), aux(kCodeSpaceSize, 0x00) {}

  std::uint8_t Code(std::uint16_t address) const { return code[address]; }
  std::uint8_t& Direct(std::uint8_t address) { return internal[address]; }
  std::uint8_t& Indirect(std::uint8_t address) { return internal[address]; }
  std::uint8_t& Sfr(std::uint8_t address) { return internal[address]; }
  std::uint8_t& Aux(std::uint16_t address) { return aux[address]; }

  std::array<std::uint8_t, 0x100> internal{};
  std::vector<std::uint8_t> code;
  std::vector<std::uint8_t> aux;
};

static_assert(sim::MemoryModel<TarvikMemory>);

// Marks of the address flag map, one byte per code address.
enum AddressFlag : std::uint8_t {
  afUnloaded = 0x10,   // the hex file loaded no byte here
  afStatement = 0x20,  // a statement of the module starts here
  afStop = 0x40,       // run to here (set for one run)
  afBreak = 0x80,      // break point
};

}  // namespace textdbg
