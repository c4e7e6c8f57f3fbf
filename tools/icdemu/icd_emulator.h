#pragma once
// An in-circuit debugger in software: it answers the ICD's command protocol
// on the master side of a pseudo-terminal, with the simulator's chip as its
// target (sim/simulator_host.h): an 8051 on the MCS-51 instruction core, or,
// with --peripherals, an 8052 whose timers, serial port and interrupts run in
// the machine cycles of each instruction and whose serial port is a host
// line. What the debugger writes to an SFR reaches the 8052 as an
// instruction's write would. CmdGo runs the chip until the stop point, the
// break point or CmdHalt; the probe and the counters (trace_recorder.h)
// record every instruction that steps or runs. The 8052's serial line is
// served after every step and every chunk of a run.
//
// A command whose arguments do not arrive within a second is dropped, and
// any byte other than CmdHalt during a run ends the run unanswered and is
// taken as a new command, so a debugger that went away mid-exchange leaves
// the emulator ready for the next one.
#include <atomic>
#include <bitset>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/clock.h"
#include "platform/serial/host_line.h"
#include "platform/serial/pseudo_terminal.h"
#include "sim/simulator_host.h"
#include "sim/simulator_memory.h"
#include "tools/icdemu/code_ranges.h"
#include "tools/icdemu/emulator_options.h"
#include "tools/icdemu/trace_recorder.h"

namespace icdemu {

class IcdEmulator {
 public:
  // log: where --log reports commands (may be null); serialLine: the host's
  // end of the 8052's serial port with --peripherals (may be null).
  IcdEmulator(platform::PseudoTerminal& line, const EmulatorOptions& options, std::ostream* log,
              platform::HostLine* serialLine = nullptr);

  // Answers commands until stop is set (checked every 50 ms while idle).
  void Serve(const std::atomic<bool>& stop);

  sim::SimulatorMemory& Memory() { return chip_.Memory(); }
  std::uint16_t Pc() const { return chip_.Pc(); }

 private:
  void Handle(std::uint8_t command);
  bool ReadArguments(std::uint8_t command, std::vector<std::uint8_t>& arguments);
  void Answer(const std::vector<std::uint8_t>& bytes);
  void Confirm() { Answer({0x00}); }
  void StepInstruction();
  // What the probe and the counters make of the instruction just executed.
  void Record(std::uint16_t address);
  // Runs until a point (answered) or a byte from the line, which it returns.
  std::optional<std::uint8_t> Go();
  std::uint8_t& BlockByte(std::uint16_t blockAddress);
  void Log(std::uint8_t command, const std::vector<std::uint8_t>& arguments);

  platform::PseudoTerminal& line_;
  EmulatorOptions options_;
  std::ostream* log_;
  platform::SystemClock clock_;
  sim::SimulatorHost chip_;
  std::uint32_t recordedCycles_ = 0;  // the chip's cycle count the recorder has seen
  std::bitset<0x10000> loaded_;
  bool loadedChanged_ = false;
  CodeRanges ranges_;
  TraceRecorder recorder_;
  std::uint16_t breakAddr_ = 0;  // 0: none
  std::uint16_t stopAddr_ = 0;   // 0: none
  unsigned commandNumber_ = 0;
};

}  // namespace icdemu
