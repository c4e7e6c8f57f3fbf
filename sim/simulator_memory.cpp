#include "sim/simulator_memory.h"

namespace sim {

SimulatorMemory::SimulatorMemory() { code_.fill(0xFF); }

}  // namespace sim
