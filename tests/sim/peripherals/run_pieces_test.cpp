// A run of the 8052 cut into pieces (single steps, odd lengths) must end
// in the state one unbroken run reaches: between runs the model keeps its
// time, its pending interrupts and the frames on the serial line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scripted_input.h"
#include "sim/simulator_runs.h"
#include "target/target.h"

namespace {

struct ChipState {
  std::uint16_t pc = 0;
  std::int32_t cycles = 0;
  std::array<std::uint8_t, 256> ram{};
  std::array<std::uint8_t, 128> sfr{};
  std::vector<std::uint8_t> transmitted;
  bool operator==(const ChipState&) const = default;
};

class Chip {
 public:
  Chip(const std::string& program, const PeripheralSettings& settings) {
    target_.UsePeripherals(settings, nullptr);
    std::ifstream hex("tests/fixtures/sim/peripherals/" + program + ".hex");
    EXPECT_TRUE(hex.good()) << program;
    for (std::string line; std::getline(hex, line);) target_.LoadHexLine(line);
    const std::uint8_t received[] = {0x31, 0xA5, 0x00};
    target_.QueueSerialInput(received);
  }
  // Runs `total` instructions in pieces of `piece`, serving the line between.
  ChipState Run(std::uint64_t total, std::uint64_t piece) {
    ChipState state;
    for (std::uint64_t done = 0; done < total; done += piece) {
      sim::RunTarget(target_, std::min(piece, total - done));
      const std::vector<std::uint8_t> bytes = target_.TakeSerialOutput();
      state.transmitted.insert(state.transmitted.end(), bytes.begin(), bytes.end());
    }
    state.pc = target_.PC;
    state.cycles = CycleCount;
    for (unsigned i = 0; i < state.ram.size(); ++i)
      state.ram[i] = target_.ReadInRam(static_cast<std::uint16_t>(i));
    for (unsigned i = 0; i < state.sfr.size(); ++i)
      state.sfr[i] = target_.ReadSfr(static_cast<std::uint16_t>(0x80 + i));
    return state;
  }

 private:
  platform::ScriptedInput keys_;
  platform::ManualClock clock_;
  TTarget target_{TargetHost{.keys = &keys_, .clock = &clock_, .portArgument = ""}};
};

struct PiecesCase {
  const char* program;
  std::vector<PinLevelChange> pins;
  std::uint64_t instructions;
};

TEST(RunPieces, EndWhereOneUnbrokenRunEnds) {
  const PiecesCase cases[] = {
      {"timers", {}, 6000},
      {"interrupts", {}, 9000},
      {"serial", {}, 20000},
      // INT0 and T0 pulses while the timers interrupt
      {"interrupts", {{150, 3, 2, false}, {400, 3, 2, true}, {901, 3, 4, false}, {905, 3, 4, true}},
       9000},
  };
  for (const PiecesCase& c : cases) {
    const PeripheralSettings settings{.pins = c.pins};
    const ChipState whole = Chip(c.program, settings).Run(c.instructions, c.instructions);
    for (const std::uint64_t piece : {1u, 3u, 250u}) {
      EXPECT_TRUE(Chip(c.program, settings).Run(c.instructions, piece) == whole)
          << c.program << " in pieces of " << piece;
    }
  }
}

}  // namespace
