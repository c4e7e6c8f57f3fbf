// The simulator against an independent one: SDCC's s51 runs the same
// programs (tests/fixtures/sim/programs, see make_programs.py there) to the
// same end, and the registers, internal RAM, SFR area, the auxiliary RAM the
// programs use and the machine-cycle count must agree. The simulator runs
// them at full speed, in long runs of the core as a user's run goes; a
// separate pass, one instruction at a time, shows that together they execute
// every defined opcode. Skipped when s51 is not installed.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mcs51/hex_text.h"
#include "sim/run_control.h"
#include "tests/sim/s51_report.h"
#include "sim_test_target.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kFinish = 0x7F00;
constexpr std::size_t kAuxCompared = 0x400;
const char* const kPrograms[] = {"arithmetic", "logic", "moves", "bits", "branches"};

struct MachineState {
  std::uint16_t pc = 0;
  std::uint64_t cycles = 0;
  std::uint64_t instructions = 0;
  std::array<std::uint8_t, 256> internalRam{};
  std::array<std::uint8_t, 128> sfr{};
  std::array<std::uint8_t, kAuxCompared> aux{};
};

bool S51Installed() { return std::system("command -v s51 >/dev/null 2>&1") == 0; }

fs::path ProgramPath(const std::string& name) {
  return fs::path("tests/fixtures/sim/programs") / (name + ".hex");
}

std::string Slurp(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

using s51::NumberAfter;
using s51::ParseDumps;

std::optional<MachineState> RunInS51(const std::string& name, std::string& report) {
  // Unique, as other builds may run this test at the same time.
  const fs::path output = fs::temp_directory_path() /
                          ("s51_" + name + "_" + std::to_string(std::random_device{}()) + ".txt");
  const std::string command = "sh tests/sim/run_s51.sh '" + ProgramPath(name).string() + "' " +
                              mcs51::HexWordText(kFinish) + " '" + output.string() + "'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  report = Slurp(output);
  fs::remove(output);
  const auto pc = NumberAfter(report, "PC= 0x", 16);
  const auto total = report.rfind("Total time since last reset=");
  const auto clocks = total == std::string::npos
                          ? std::nullopt
                          : NumberAfter(report.substr(0, report.find('\n', total)), "sec (", 10);
  const auto instructions = NumberAfter(report, "Inst= ", 10);
  const auto dumps = ParseDumps(report);
  if (!pc || !clocks || !instructions || dumps.size() != 3 || dumps[0].size() != 256 ||
      dumps[1].size() != 128 || dumps[2].size() != kAuxCompared)
    return std::nullopt;
  MachineState state;
  state.pc = static_cast<std::uint16_t>(*pc);
  state.cycles = *clocks / 12;  // s51 counts oscillator clocks, 12 to a machine cycle
  state.instructions = *instructions - 1;  // it counts one more for the breakpoint stop
  std::copy(dumps[0].begin(), dumps[0].end(), state.internalRam.begin());
  std::copy(dumps[1].begin(), dumps[1].end(), state.sfr.begin());
  std::copy(dumps[2].begin(), dumps[2].end(), state.aux.begin());
  return state;
}

// Runs the program to its end: at full speed, as a user's run goes, or,
// to note the opcodes it executes, one instruction at a time.
std::optional<MachineState> RunHere(const std::string& name,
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
  MachineState state;
  state.pc = sim.target.PC;
  state.cycles = static_cast<std::uint32_t>(CycleCount);
  state.instructions = result.steps;
  for (unsigned i = 0; i < 256; ++i) state.internalRam[i] = sim.target.ReadInRam(static_cast<std::uint16_t>(i));
  for (unsigned i = 0; i < 128; ++i) state.sfr[i] = sim.target.ReadSfr(static_cast<std::uint16_t>(0x80 + i));
  for (unsigned i = 0; i < kAuxCompared; ++i) state.aux[i] = sim.target.ReadAux(static_cast<std::uint16_t>(i));
  return state;
}

template <std::size_t N>
void ExpectSameBytes(const std::array<std::uint8_t, N>& here, const std::array<std::uint8_t, N>& s51,
                     unsigned base, const char* memory) {
  for (std::size_t i = 0; i < N; ++i)
    EXPECT_EQ(mcs51::HexByteText(here[i]), mcs51::HexByteText(s51[i]))
        << memory << " " << mcs51::HexWordText(static_cast<std::uint16_t>(base + i));
}

class AgainstS51 : public testing::TestWithParam<const char*> {};

TEST_P(AgainstS51, SameEndState) {
  if (!S51Installed()) GTEST_SKIP() << "s51 is not installed";
  const std::string name = GetParam();
  const auto here = RunHere(name);
  ASSERT_TRUE(here) << name << " did not reach " << mcs51::HexWordText(kFinish);
  std::string report;
  const auto s51 = RunInS51(name, report);
  ASSERT_TRUE(s51) << "could not read s51's report:\n" << report;
  EXPECT_EQ(mcs51::HexWordText(here->pc), mcs51::HexWordText(s51->pc));
  EXPECT_EQ(here->cycles, s51->cycles);
  EXPECT_EQ(here->instructions, s51->instructions);
  ExpectSameBytes(here->internalRam, s51->internalRam, 0x00, "IRAM");
  ExpectSameBytes(here->sfr, s51->sfr, 0x80, "SFR");
  ExpectSameBytes(here->aux, s51->aux, 0x0000, "XRAM");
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
