#pragma once
// Runs a program in SDCC's s51 to a stop address (tests/sim/run_s51.sh) and
// reads its state there. Shared by the differential tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "target/peripheral_settings.h"
#include "tests/sim/s51_report.h"

namespace s51 {

bool Installed();

struct RunRequest {
  std::filesystem::path program;  // Intel HEX
  std::uint16_t until = 0;
  std::string cpu = "8052";
  bool chipResetValues = false;   // else the plain simulator's SFR values
  std::optional<std::vector<std::uint8_t>> serialIn{};  // bytes on the serial line
  bool serialOut = false;         // collect what the serial port transmits
  std::vector<PinLevelChange> pins{};  // outside levels from those machine cycles on
  std::uint32_t xtalHz = kDefaultXtalHz;  // s51's default, for the pins' instants
};

struct RunResult {
  StopState state;
  std::vector<std::uint8_t> transmitted;
};

// nullopt when s51 did not run or its report could not be read; report
// holds what it printed.
std::optional<RunResult> Run(const RunRequest& request, std::string& report);

}  // namespace s51
