#pragma once
// The emulator's target chip: an 8051 on the instruction core alone, whose
// SFRs are plain bytes, or, with --peripherals, an 8052 on the simulator's
// peripheral model (sim/peripherals/chip_8052.h), whose timers, serial port
// and interrupts run in the machine cycles of each instruction it executes
// and whose serial port is a host line.
//
// What the debugger writes to an SFR reaches the 8052 as an instruction's
// write would: a byte written to SBUF goes out on the serial line, a timer
// register written is where the timer counts on from.
#include <cstdint>
#include <variant>

#include "platform/serial/host_line.h"
#include "sim/mcs51_core.h"
#include "sim/peripherals/chip_8052.h"
#include "sim/simulator_memory.h"
#include "target/peripheral_options.h"

namespace icdemu {

class TargetChip {
 public:
  // serialLine: the host's end of the 8052's serial port (may be null: then
  // what it sends is lost and nothing arrives).
  TargetChip(const PeripheralOptions& options, platform::HostLine* serialLine);
  TargetChip(const TargetChip&) = delete;
  TargetChip& operator=(const TargetChip&) = delete;

  sim::SimulatorMemory& Memory() { return *memory_; }
  std::uint16_t Pc() const {
    return std::visit([](const auto& core) { return core.pc; }, core_);
  }
  void SetPc(std::uint16_t pc);
  // Machine cycles, wrapping at 32 bits.
  std::uint32_t Cycles() const;

  // Returns the machine cycles it took (with an interrupt's call).
  std::uint32_t ExecuteInstruction();
  void WriteSfr(std::uint8_t address, std::uint8_t value);
  // A hardware reset: ports FFh, SP 07h, every other SFR 00h (the 8052's
  // timers and serial port idle); RAM keeps its contents, the PC is 0.
  void Reset();
  // Bytes from the host line onto the receive line, what the chip sent
  // since the last time onto the host line.
  void ServeSerialLine();

 private:
  using PlainCore = sim::Mcs51Core<sim::SimulatorMemory>;
  using ChipCore = sim::Mcs51Core<sim::SimulatorMemory, sim::Chip8052>;

  std::variant<PlainCore, ChipCore> core_;
  sim::SimulatorMemory* memory_ = nullptr;  // of the core in use, which stays where it is
  platform::HostLine* serialLine_;
};

}  // namespace icdemu
