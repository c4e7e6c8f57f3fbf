#pragma once
// The simulator engine's part of TTarget: its memories and instruction core,
// and the host's key source and clock. Only the simulator engine and tools
// built on it (sim51, tests, benchmarks) include this header; the front end
// sees TTarget::EngineState as an incomplete type.
//
// The engine is chosen when TTarget is made: the CPU alone (`core`, the
// plain instantiation of the instruction core), or, when the host asks for
// peripherals, an 8052 (`chip`). Memory() is the memory of the one in use.
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/input_source.h"
#include "sim/mcs51_core.h"
#include "sim/peripherals/chip_8052.h"
#include "sim/simulator_memory.h"
#include "target/target.h"

namespace sim {
using PlainCore = Mcs51Core<SimulatorMemory>;
using ChipCore = Mcs51Core<SimulatorMemory, Chip8052>;
}  // namespace sim

struct TTarget::EngineState {
  sim::PlainCore core;
  std::unique_ptr<sim::ChipCore> chip;
  platform::InputSource* keys = nullptr;
  platform::Clock* clock = nullptr;
  std::function<bool()> runWatch;
  platform::HostLine* serialLine = nullptr;
  bool realtime = false;

  sim::SimulatorMemory& Memory() { return chip ? chip->memory : core.memory; }
};
