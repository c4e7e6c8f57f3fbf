#include "sim/simulator_memory.h"

#include <algorithm>

namespace sim {

namespace {
constexpr std::size_t kSpaceSize = 0x10000;
}

SimulatorMemory::SimulatorMemory()
    : aux_(std::make_unique<std::uint8_t[]>(kSpaceSize)),
      code_(std::make_unique_for_overwrite<std::uint8_t[]>(kSpaceSize)) {
  std::fill_n(code_.get(), kSpaceSize, std::uint8_t{0xFF});
}

}  // namespace sim
