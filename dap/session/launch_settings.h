#pragma once
// What a launch request asks for: the program and the files that describe
// it, the target, and where the session starts.
//   program      the Intel HEX file (.ihx, .hex)
//   map, cdb     the link map and SDCC's debug records; beside the program
//   listings     the listings (.rst, .lst); beside the program
//   target       "simulator" (default) or "icd"
//   peripherals, xtal, baud, pins, realtime   the simulated 8052 as sim51
//                takes them (xtal in MHz, pins a file of "CYCLE PIN LEVEL")
//   port         the ICD's line: COM1, COM2 or a device path
//   stopOnEntry  stop at the reset address instead of running to main
//   historySize  the simulator's record of the run for going back, in MiB
//                (default 64); its oldest part is dropped first
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "target/peripheral_options.h"
#include "target/run_history.h"

namespace dap {

enum class TargetKind { kSimulator, kIcd };

struct LaunchSettings {
  std::string program;
  std::optional<std::string> map;
  std::optional<std::string> cdb;
  std::vector<std::string> listings;
  TargetKind target = TargetKind::kSimulator;
  PeripheralOptions chip;
  std::string port = "COM1";
  bool stopOnEntry = false;
  std::size_t historyBytes = kDefaultHistoryBytes;
};

// Throws RequestError saying which argument is wrong.
LaunchSettings ReadLaunchSettings(const nlohmann::json& arguments);

}  // namespace dap
