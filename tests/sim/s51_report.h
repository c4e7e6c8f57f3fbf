#pragma once
// Reading what SDCC's s51 prints: numbers after a label, memory dumps and
// the machine's state at a stop. Shared by the differential tests of every
// instruction-core user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace s51 {

// The number that follows the last occurrence of label, in the given base.
std::optional<unsigned long long> NumberAfter(const std::string& text, const std::string& label,
                                              int base);

// Every dump in the report, each from address 0: s51's dump lines are
// "0xADDR", blanks, up to 16 bytes in a 48-column field, then the same bytes
// as characters.
std::vector<std::vector<std::uint8_t>> ParseDumps(const std::string& text);

inline constexpr std::size_t kAuxDumped = 0x400;

// The machine where a run stopped, as tests/sim/run_s51.sh reports it, or as
// another simulator is read for the comparison.
struct StopState {
  std::uint16_t pc = 0;
  std::uint64_t cycles = 0;        // machine cycles since reset
  std::uint64_t instructions = 0;  // executed before the stop
  std::vector<std::uint8_t> internalRam;  // 00h-FFh
  std::vector<std::uint8_t> sfr;          // 80h-FFh
  std::vector<std::uint8_t> aux;          // 0000h-03FFh
};

std::optional<StopState> ParseStopState(const std::string& report);

// Where two stop states differ, one line each ("IRAM 0040: 12 here, 13 in
// s51"), in the order PC, cycles, instructions, IRAM, SFR, XRAM.
std::vector<std::string> Differences(const StopState& here, const StopState& s51);

}  // namespace s51
