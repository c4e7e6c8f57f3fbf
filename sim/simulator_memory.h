#pragma once
// simdbg's memory model: 64 KB of code memory, 64 KB of auxiliary RAM, 256
// bytes of internal RAM and a separate 128-byte SFR area. Direct addresses
// from 80h reach the SFR area; indirect and stack addresses reach all 256
// bytes of internal RAM, so @R0 = 90h is RAM byte 90h, not P1.
#include <array>
#include <cstdint>

namespace sim {

class SimulatorMemory {
 public:
  // Code memory starts erased (FFh, as an EPROM), auxiliary RAM and
  // internal RAM at 00h.
  SimulatorMemory();

  std::uint8_t Code(std::uint16_t address) const { return code_[address]; }
  std::uint8_t& Direct(std::uint8_t address) {
    return internal_[address + ((address & 0x80u) << 1)];
  }
  std::uint8_t& Indirect(std::uint8_t address) { return internal_[address]; }
  std::uint8_t& Sfr(std::uint8_t address) { return internal_[kSfrOffset + address]; }
  std::uint8_t& Aux(std::uint16_t address) { return aux_[address]; }
  std::uint8_t& CodeByte(std::uint16_t address) { return code_[address]; }
  // All 64 KB of code memory, for the core to fetch from without asking.
  const std::uint8_t* CodeBytes() const { return code_.data(); }
  // All 64 KB of auxiliary RAM, for saving and restoring it.
  std::uint8_t* AuxBytes() { return aux_.data(); }

 private:
  // Internal RAM at 000h-0FFh, the SFR area at 180h-1FFh, so that a direct
  // address d lands at d + (bit 7 of d) * 100h without a branch; 100h-17Fh
  // stays unused. The memories lie in the object itself, at fixed distances
  // from each other: the core reaches all of them from one host register
  // instead of keeping a pointer to each.
  static constexpr unsigned kSfrOffset = 0x100;
  std::array<std::uint8_t, 0x200> internal_{};
  std::array<std::uint8_t, 0x10000> code_;
  std::array<std::uint8_t, 0x10000> aux_{};
};

}  // namespace sim
