#pragma once
// The 8052's six interrupt sources, in the order the chip polls them within
// a priority level: where each one's request flags are, its bit in IE and
// IP, its vector, and how the hardware treats its flag when it vectors.
#include <array>
#include <cstdint>

#include "mcs51/peripheral_sfrs.h"

namespace mcs51 {

struct InterruptFlag {
  const char* name = nullptr;
  std::uint8_t mask = 0;
};

struct InterruptSource {
  const char* name;
  std::uint8_t flagRegister;           // TCON, SCON or T2CON
  std::array<InterruptFlag, 2> flags;  // the second may be absent
  std::uint8_t enableMask;             // in IE and IP
  std::uint16_t vector;
  std::uint8_t edgeMask;  // ITx in TCON: edge- rather than level-triggered; 0: no choice
  // The vector clears the flag (for INT0 and INT1 only when edge-triggered);
  // the serial port's and timer 2's flags stay for the handler.
  bool clearedWhenVectored;
};

inline constexpr std::array<InterruptSource, 6> kInterruptSources = {{
    {"INT0", sfr::kTcon, {{{"IE0", bits::kIe0}, {}}}, 0x01, 0x0003, bits::kIt0, true},
    {"Timer 0", sfr::kTcon, {{{"TF0", bits::kTf0}, {}}}, 0x02, 0x000B, 0, true},
    {"INT1", sfr::kTcon, {{{"IE1", bits::kIe1}, {}}}, 0x04, 0x0013, bits::kIt1, true},
    {"Timer 1", sfr::kTcon, {{{"TF1", bits::kTf1}, {}}}, 0x08, 0x001B, 0, true},
    {"Serial", sfr::kScon, {{{"RI", bits::kRi}, {"TI", bits::kTi}}}, 0x10, 0x0023, 0, false},
    {"Timer 2", sfr::kT2con, {{{"TF2", bits::kTf2}, {"EXF2", bits::kExf2}}}, 0x20, 0x002B, 0, false},
}};

// The source's flags within its register's byte.
constexpr std::uint8_t FlagMask(const InterruptSource& source) {
  return static_cast<std::uint8_t>(source.flags[0].mask | source.flags[1].mask);
}

// The sources (bits in polling order, as in IE) that some flag of `mask` in
// the register at `address` requests.
constexpr std::uint8_t SourcesOfFlags(std::uint8_t address, std::uint8_t mask) {
  std::uint8_t sources = 0;
  for (const InterruptSource& source : kInterruptSources)
    if (source.flagRegister == address && (mask & FlagMask(source)) != 0)
      sources = static_cast<std::uint8_t>(sources | source.enableMask);
  return sources;
}

// The sources whose flags are set in these bytes of TCON, SCON and T2CON.
constexpr std::uint8_t RequestedSources(std::uint8_t tcon, std::uint8_t scon, std::uint8_t t2con) {
  return static_cast<std::uint8_t>(SourcesOfFlags(sfr::kTcon, tcon) |
                                   SourcesOfFlags(sfr::kScon, scon) |
                                   SourcesOfFlags(sfr::kT2con, t2con));
}

}  // namespace mcs51
