// The simulator against an independent one: SDCC's s51 runs the same
// programs (tests/fixtures/sim/programs, see make_programs.py there) to the
// same end, and the registers, internal RAM, SFR area, the auxiliary RAM the
// programs use and the machine-cycle count must agree. The simulator runs
// them at full speed, in long runs of the core as a user's run goes; a
// separate pass, one instruction at a time, shows that together they execute
// every defined opcode. Skipped when s51 is not installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bitset>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "mcs51/hex_text.h"
#include "sim/simulator_runs.h"
#include "tests/sim/s51_run.h"
#include "tests/sim/stop_state_of.h"
#include "sim_test_target.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kFinish = 0x7F00;
const char* const kPrograms[] = {"arithmetic", "logic", "moves", "bits", "branches"};

fs::path ProgramPath(const std::string& name) {
  return fs::path("tests/fixtures/sim/programs") / (name + ".hex");
}

// Runs the program to its end: at full speed, as a user's run goes, or,
// to note the opcodes it executes, one instruction at a time.
std::optional<s51::StopState> RunHere(const std::string& name,
                                      std::bitset<256>* opcodesSeen = nullptr) {
  SimTestTarget sim;
  std::ifstream hex(ProgramPath(name));
  if (!hex) return std::nullopt;
  for (std::string line; std::getline(hex, line);) sim.target.LoadHexLine(line);
  StopText = mcs51::HexWordText(kFinish);
  sim.target.SetStopPoint();
  sim.target.SetPC();
  sim::InstructionObserver observer;
  if (opcodesSeen != nullptr)
    observer = [&](std::uint16_t address) { opcodesSeen->set(sim.target.ReadCode(address)); };
  const auto result = sim::RunTarget(sim.target, 1'000'000, observer);
  if (result.end != sim::RunEnd::kStopPoint) return std::nullopt;
  return StopStateOf(sim.target, result.steps);
}

class AgainstS51 : public testing::TestWithParam<const char*> {};

TEST_P(AgainstS51, SameEndState) {
  if (!s51::Installed()) GTEST_SKIP() << "s51 is not installed";
  const std::string name = GetParam();
  const auto here = RunHere(name);
  ASSERT_TRUE(here) << name << " did not reach " << mcs51::HexWordText(kFinish);
  std::string report;
  const auto s51 = s51::Run({.program = ProgramPath(name), .until = kFinish}, report);
  ASSERT_TRUE(s51) << "could not read s51's report:\n" << report;
  EXPECT_THAT(s51::Differences(*here, s51->state), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, AgainstS51, testing::ValuesIn(kPrograms),
                         [](const auto& row) { return std::string(row.param); });

TEST(AgainstS51Coverage, ProgramsExecuteEveryDefinedOpcode) {
  std::bitset<256> seen;
  for (const char* name : kPrograms) ASSERT_TRUE(RunHere(name, &seen)) << name;
  std::string missing;
  for (unsigned opcode = 0; opcode < 256; ++opcode)
    if (opcode != 0xA5 && !seen.test(opcode)) missing += mcs51::HexByteText(static_cast<std::uint8_t>(opcode)) + " ";
  EXPECT_EQ(missing, "") << "opcodes no program executes";
}

}  // namespace
