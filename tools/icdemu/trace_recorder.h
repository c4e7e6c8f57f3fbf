#pragma once
// The emulated ICD's logic probe and performance counters.
//
// Probe: every `period` machine cycles one 16-bit sample goes into a ring of
// 1024. Its bits, as the debugger's Trace window reads them:
//   7, 5, 4, 6   the levels of the four probed bits (channels 1-4), each a
//                bit address of the chip (default P1.0-P1.3: 90h-93h);
//   3, 1, 0, 2   the channel's marker: it changed and changed back within
//                the period, a pulse the levels alone would miss;
//   8-10         the code range (code_ranges.h) of the instruction that ran
//                last when the sample was taken.
// Bits 11-15 are 0; the debugger marks new samples itself.
//
// Counters: counter i holds the machine cycles spent in code range i.
#include <array>
#include <cstdint>
#include <vector>

#include "sim/simulator_memory.h"
#include "tools/icdemu/code_ranges.h"

namespace icdemu {

struct ProbeSettings {
  std::array<std::uint8_t, 4> channels{0x90, 0x91, 0x92, 0x93};
  unsigned period = 64;  // machine cycles per sample, at least 1
};

class TraceRecorder {
 public:
  static constexpr std::size_t kSamples = 1024;

  explicit TraceRecorder(ProbeSettings settings) : settings_(settings) {}

  void AfterInstruction(sim::SimulatorMemory& memory, std::uint16_t instructionAddress,
                        unsigned cycles, const CodeRanges& ranges);

  void ClearTrace();
  // The answer to CmdReadTrace: byte count of the samples since the last
  // read (low, high), the overflow flag, then the samples oldest first, low
  // byte first; all 1024 when more were taken. A new count starts.
  std::vector<std::uint8_t> TakeTraceAnswer();

  void ClearPerform() { counters_.fill(0); }
  // The answer to CmdReadPerform: eight counters, low byte first.
  std::vector<std::uint8_t> PerformAnswer() const;

 private:
  std::uint8_t Levels(sim::SimulatorMemory& memory) const;
  std::uint16_t Sample(std::uint8_t levels, std::uint8_t markers, unsigned range) const;
  void Record(std::uint16_t sample);

  ProbeSettings settings_;
  std::array<std::uint16_t, kSamples> samples_{};
  std::size_t next_ = 0;       // slot written next
  std::size_t sinceRead_ = 0;  // samples taken since the last read, up to kSamples
  unsigned cyclesSinceSample_ = 0;
  bool primed_ = false;             // levels seen since the trace was cleared
  std::uint8_t lastLevels_ = 0;     // after the previous instruction
  std::uint8_t sampledLevels_ = 0;  // at the previous sample
  std::uint8_t changed_ = 0;        // channels that changed since the previous sample
  std::array<std::uint32_t, CodeRanges::kRanges> counters_{};
};

}  // namespace icdemu
