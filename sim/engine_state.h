#pragma once
// The simulator engine's part of TTarget: its memories and instruction core,
// and the host's key source and clock. Only the simulator engine and tools
// built on it (sim51, tests, benchmarks) include this header; the front end
// sees TTarget::EngineState as an incomplete type.
#include "platform/clock.h"
#include "platform/input_source.h"
#include "sim/mcs51_core.h"
#include "sim/simulator_memory.h"
#include "target/target.h"

struct TTarget::EngineState {
  sim::Mcs51Core<sim::SimulatorMemory> core;
  platform::InputSource* keys = nullptr;
  platform::Clock* clock = nullptr;
};
