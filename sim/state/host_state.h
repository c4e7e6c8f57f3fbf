#pragma once
// The whole state of a simulator host as bytes, in two parts: the machine
// (the core's registers, internal RAM and SFRs, the record of calls, the
// 8052's inner state with its timers, serial line, interrupt levels, pin
// stimuli and the host bytes still to come in, and the count of
// instructions run) and its two large memories, code and auxiliary RAM,
// which a history keeps apart. A host restored from them runs on exactly as
// the one saved did.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/simulator_host.h"

namespace sim {

std::vector<std::uint8_t> SaveMachineState(SimulatorHost& host);
// The 8052 is set up when the state has one and the host not yet. Returns
// what is wrong with bytes that do not make a state (the host may then be
// partly restored), or a state with no 8052 for a host that has one.
std::optional<std::string> RestoreMachineState(SimulatorHost& host, std::span<const std::uint8_t> bytes);

inline constexpr std::size_t kMemorySize = 0x10000;

}  // namespace sim
