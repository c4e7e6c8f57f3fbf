#pragma once
// The memories of the chip on the emulated ICD's target board, as the
// instruction core sees them: 64 KB of code memory, 64 KB of external RAM,
// 256 bytes of internal RAM and a separate 128-byte SFR area (direct
// addresses from 80h are SFRs, indirect ones internal RAM, as on the 8052).
#include <array>
#include <cstdint>
#include <vector>

namespace icdemu {

class ChipMemory {
 public:
  // Code memory starts erased (FFh), the RAMs and SFRs at 00h.
  ChipMemory() : code_(kSpaceSize, 0xFF), aux_(kSpaceSize, 0x00) {}

  std::uint8_t Code(std::uint16_t address) const { return code_[address]; }
  std::uint8_t& Direct(std::uint8_t address) {
    return address < 0x80 ? internal_[address] : sfr_[address & 0x7F];
  }
  std::uint8_t& Indirect(std::uint8_t address) { return internal_[address]; }
  std::uint8_t& Sfr(std::uint8_t address) { return sfr_[address & 0x7F]; }
  std::uint8_t& Aux(std::uint16_t address) { return aux_[address]; }
  std::uint8_t& CodeByte(std::uint16_t address) { return code_[address]; }

  // The level of a bit address: 00h-7Fh the bits of RAM 20h-2Fh, from 80h
  // the bits of the SFRs whose address is a multiple of 8.
  bool Bit(std::uint8_t bitAddress) {
    const auto byte =
        static_cast<std::uint8_t>(bitAddress < 0x80 ? 0x20 + (bitAddress >> 3) : bitAddress & 0xF8);
    return (Direct(byte) >> (bitAddress & 7) & 1) != 0;
  }

  // A hardware reset: ports FFh, SP 07h, every other SFR 00h; RAM keeps
  // its contents.
  void Reset() {
    sfr_.fill(0x00);
    for (const std::uint8_t port : {0x80, 0x90, 0xA0, 0xB0}) Sfr(port) = 0xFF;
    Sfr(0x81) = 0x07;
  }

 private:
  static constexpr std::size_t kSpaceSize = 0x10000;
  std::vector<std::uint8_t> code_;
  std::vector<std::uint8_t> aux_;
  std::array<std::uint8_t, 256> internal_{};
  std::array<std::uint8_t, 128> sfr_{};
};

}  // namespace icdemu
