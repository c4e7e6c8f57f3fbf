#pragma once
// The simulator engine's part of TTarget: the simulator host (the core in
// use, its memories, serial line and pace; simulator_host.h) and the host's
// key source and run watch. Only the simulator engine and tools built on it
// (sim51, tests, benchmarks) include this header; the front end sees
// TTarget::EngineState as an incomplete type.
//
// The engine runs the CPU alone (`core`) until the program asks for
// peripherals, and an 8052 (`chip`) from then on.
#include <functional>

#include "platform/input_source.h"
#include <memory>

#include "sim/simulator_host.h"
#include "sim/simulator_run_history.h"
#include "target/target.h"

struct TTarget::EngineState : sim::SimulatorHost {
  platform::InputSource* keys = nullptr;
  std::function<bool()> runWatch;
  // Once a client asks for it (KeepRunHistory), every Step and Run goes
  // through the record of the run.
  std::unique_ptr<sim::SimulatorRunHistory> history;
};
