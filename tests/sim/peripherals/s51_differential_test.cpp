// The 8052 model against an independent one: SDCC's s51, which simulates the
// same peripherals, runs our programs of tests/fixtures/sim/peripherals (one
// per behaviour, assembled by tools/assemble_with_sdcc.sh) to their end at
// 7F00h, and the registers, internal RAM, SFRs, machine cycles and the bytes
// the serial port transmitted must agree. Where s51 departs from the data
// sheet, the row names the places it shows in, with our value there (the data
// sheet's) and s51's, and why; everything else must still agree. Skipped when
// s51 is not installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "mcs51/hex_text.h"
#include "sim/engine_state.h"
#include "sim/simulator_runs.h"
#include "tests/sim/peripherals/chip_rig.h"
#include "tests/sim/s51_run.h"
#include "tests/sim/stop_state_of.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kFinish = 0x7F00;
constexpr std::uint32_t kXtal = kDefaultXtalHz;  // s51's default too

// A point where s51 0.6.4 departs from the data sheet (our value is the
// data sheet's), or where its run is fed or reported otherwise than a
// chip's: the lines Differences gives where it shows.
struct Departure {
  std::vector<const char*> differences;
  const char* reason;
};

struct Program {
  const char* name;
  const char* cpu = "8052";  // s51's type; only its CMOS ones have the idle mode
  std::uint32_t baud = kDefaultBaud;  // of the host's side of the serial line
  std::optional<std::vector<std::uint8_t>> serialIn{};
  std::vector<PinLevelChange> pins{};
  std::vector<Departure> departures{};
};

// Count pulses on a pin, each low for `low` machine cycles and then high
// for `high`, the first going low at cycle `from`.
std::vector<PinLevelChange> Pulses(std::uint8_t port, std::uint8_t bit, std::uint64_t from,
                                   unsigned count, unsigned low, unsigned high) {
  std::vector<PinLevelChange> changes;
  for (unsigned i = 0; i < count; ++i) {
    const std::uint64_t fall = from + i * std::uint64_t{low + high};
    changes.push_back({.cycle = fall, .port = port, .bit = bit, .level = false});
    changes.push_back({.cycle = fall + low, .port = port, .bit = bit, .level = true});
  }
  return changes;
}

std::vector<PinLevelChange> InOrder(std::vector<std::vector<PinLevelChange>> parts) {
  std::vector<PinLevelChange> changes;
  for (const auto& part : parts) changes.insert(changes.end(), part.begin(), part.end());
  std::stable_sort(changes.begin(), changes.end(),
                   [](const auto& a, const auto& b) { return a.cycle < b.cycle; });
  return changes;
}

fs::path ProgramPath(const std::string& name) {
  return fs::path("tests/fixtures/sim/peripherals") / (name + ".hex");
}

struct HereResult {
  s51::StopState state;
  std::vector<std::uint8_t> transmitted;
};

std::optional<HereResult> RunHere(const Program& program) {
  ChipRig rig(PeripheralSettings{.baud = program.baud, .pins = program.pins});
  std::ifstream hex(ProgramPath(program.name));
  if (!hex) return std::nullopt;
  for (std::string line; std::getline(hex, line);) rig.target.LoadHexLine(line);
  auto& chip = rig.target.Engine().chip->peripherals;
  if (program.serialIn) chip.HoldReceive(*program.serialIn);
  StopText = mcs51::HexWordText(kFinish);
  rig.target.SetStopPoint();
  rig.target.SetPC();
  const auto result = sim::RunTarget(rig.target, 1'000'000);
  if (result.end != sim::RunEnd::kStopPoint) return std::nullopt;
  return HereResult{StopStateOf(rig.target, result.steps), chip.DrainTransmitted()};
}

constexpr const char* kSbufDumped =
    "s51's dump shows at SBUF the byte last sent; programs read the receive buffer, there too";
constexpr const char* kLineFed =
    "our line sends from REN on, frame after frame; s51 takes file bytes at instants of its own";
constexpr const char* kVectorCall = "the vector's LCALL takes 2 machine cycles, s51's 1";
constexpr const char* kWriteAtEnd =
    "a timer started or stopped by an instruction counts from (up to) the end of its last "
    "cycle; s51 counts the instruction's own cycles too";

const Program kPrograms[] = {
    {.name = "timers",
     .departures = {{{"IRAM 0040: E6 here, 06 in s51"},
                     "mode 0 counts in TL0's low 5 bits; the data sheet leaves the top 3 open, "
                     "ours keep what was written, s51 clears them"},
                    {{"IRAM 004B: 1B here, 1A in s51"},
                     "with timer 0 in mode 3 TH0 has TR1 and timer 1 runs regardless; s51 still "
                     "stops it by TR1"},
                    {{"IRAM 004D: 00 here, 80 in s51"},
                     "with timer 0 in mode 3 TF1 is TH0's; s51 sets it on timer 1's overflow"}}},
    {.name = "gate_counter",
     .departures = {{{"IRAM 0045: 20 here, 22 in s51", "SFR 0088: 20 here, 22 in s51"},
                     "a level-triggered IE0 follows INT0 back high; s51 keeps it set"}}},
    {.name = "pin_stimulus",
     .pins = InOrder({Pulses(3, 4, 100, 6, 10, 10), Pulses(3, 4, 300, 4, 1, 1),
                      Pulses(3, 4, 400, 3, 2, 3), Pulses(3, 2, 600, 5, 5, 40)}),
     .departures = {{{"cycles: 2056 here, 2051 in s51"}, kVectorCall}}},
    {.name = "timer2",
     .departures = {{{"IRAM 0049: 05 here, 20 in s51", "SFR 00CC: 05 here, 20 in s51"},
                     "timer 2 as a counter counts falling edges on T2; s51 counts machine "
                     "cycles"}}},
    {.name = "serial",
     .departures = {{{"SFR 0099: 00 here, 21 in s51"}, kSbufDumped},
                    {{"SFR 00CC: F4 here, FA in s51"}, kWriteAtEnd}}},
    {.name = "serial_timing",
     .departures = {{{"cycles: 2002 here, 1302 in s51", "instructions: 1010 here, 660 in s51"},
                     "the sum of the TI instants below"},
                    {{"IRAM 0040: BB here, C1 in s51"},
                     "mode 1 TI comes 9 bit times after the divide-by-16 rollover that starts "
                     "the frame; s51 sets it 10 bit times after the write, whatever the phase"},
                    {{"IRAM 0042: 0F here, 0B in s51"},
                     "mode 0 TI comes in the 10th cycle after the write (timer 0 counts 3 and "
                     "6 JNB loops of 2); s51's 4 cycles earlier"},
                    {{"IRAM 0044: AF here, F1 in s51", "IRAM 0045: 03 here, 00 in s51",
                      "SFR 008A: AF here, F1 in s51", "SFR 008C: 03 here, 00 in s51"},
                     "with TCLK timer 2's overflows clock the transmitter; s51 does not use "
                     "them"},
                    {{"SFR 0099: 00 here, 5A in s51"}, kSbufDumped}}},
    {.name = "serial_mode2",
     .baud = kXtal / 64,
     .departures = {{{"cycles: 172 here, 80 in s51", "instructions: 92 here, 46 in s51",
                      "IRAM 0040: 41 here, 13 in s51", "IRAM 0042: 41 here, 13 in s51",
                      "SFR 008A: 41 here, 13 in s51"},
                     "mode 2 with SMOD = 0 shifts at fosc/64; s51 at fosc/16"},
                    {{"SFR 0099: 00 here, A5 in s51"}, kSbufDumped}}},
    {.name = "receive",
     .serialIn = std::vector<std::uint8_t>{0x4f, 0x4b, 0x21},
     .departures = {{{"cycles: 4235 here, 4269 in s51", "instructions: 2125 here, 2142 in s51"},
                     kLineFed},
                    {{"IRAM 0041: 55 here, 51 in s51", "IRAM 0043: 55 here, 51 in s51",
                      "SFR 0098: 54 here, 50 in s51"},
                     "mode 1 loads the stop bit into RB8; s51 never loads RB8"},
                    {{"IRAM 0042: 4B here, 21 in s51", "SFR 0099: 4B here, 21 in s51"},
                     "a frame that completes while RI = 1 is lost; s51 loads it into SBUF"}}},
    {.name = "receive_mode3",
     .serialIn = std::vector<std::uint8_t>{0x31, 0x32},
     .departures = {{{"cycles: 2011 here, 2141 in s51", "instructions: 1010 here, 1075 in s51"},
                     kLineFed},
                    {{"IRAM 0041: F5 here, F1 in s51", "IRAM 0043: F5 here, F1 in s51",
                      "SFR 0098: F4 here, F0 in s51"},
                     "mode 3 loads the 9th bit into RB8; s51 never loads RB8"}}},
    {.name = "interrupts",
     .departures = {{{"cycles: 1394 here, 1387 in s51", "SFR 008A: E1 here, DA in s51",
                      "SFR 008B: 59 here, 52 in s51"},
                     kVectorCall},
                    {{"IRAM 0061: 53 here, 55 in s51"},
                     "the timers start at the end of SETB TR0 and SETB TR1, so the last "
                     "interrupt comes in another instruction of the loop than in s51"}}},
    {.name = "overflow_latency",
     .departures = {{{"cycles: 62 here, 60 in s51", "SFR 008A: 0E here, 0D in s51"},
                     kVectorCall},
                    {{"IRAM 0040: 4C here, 4B in s51"},
                     "timer 0 starts at the end of SETB TR0, so it overflows a NOP later; s51 "
                     "counts SETB's cycle"}}},
    {.name = "simultaneous",
     .departures = {{{"cycles: 36 here, 34 in s51"}, kVectorCall},
                    {{"IRAM 0061: 41 here, 3E in s51", "IRAM 0063: 00 here, 47 in s51"},
                     "of INT0 and INT1 at once the high-level INT1 is vectored first; s51 "
                     "vectors INT0 and lets INT1 interrupt it at 0047h"}}},
    {.name = "one_more",
     .departures = {{{"cycles: 132 here, 127 in s51"}, kVectorCall},
                    {{"IRAM 0030: 01 here, 03 in s51", "IRAM 0061: 6D here, 69 in s51"},
                     "the rows below move the last entry by one INC"},
                    {{"IRAM 0041: 01 here, 00 in s51"},
                     "after SETB EA one more instruction runs; s51 vectors at once"},
                    {{"IRAM 0042: 01 here, 00 in s51"},
                     "after a write to IP one more instruction runs; s51 vectors at once"},
                    {{"IRAM 0043: 02 here, 00 in s51"},
                     "IE0 set by the program is sampled in the next cycle and polled in the "
                     "one after, so two one-cycle INCs run first; s51 acts on it at once"}}},
    {.name = "idle",
     .cpu = "C52",
     .departures = {{{"cycles: 285 here, 284 in s51", "SFR 00CC: 0B here, 0A in s51"},
                     kVectorCall},
                    {{"instructions: 271 here, 17 in s51"},
                     "a run counts each idle machine cycle as a step; s51 counts instructions"},
                    {{"IRAM 0031: 00 here, 01 in s51", "IRAM 0061: 47 here, 49 in s51"},
                     "the interrupt that ends idle is served before the instruction after the "
                     "one that set IDL; s51 runs that instruction first"}}},
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

class PeripheralsAgainstS51 : public testing::TestWithParam<Program> {};

TEST_P(PeripheralsAgainstS51, SameEndStateButWhereS51DepartsFromTheDataSheet) {
  if (!s51::Installed()) GTEST_SKIP() << "s51 is not installed";
  const Program& program = GetParam();
  const auto here = RunHere(program);
  ASSERT_TRUE(here) << program.name << " did not reach " << mcs51::HexWordText(kFinish);
  std::string report;
  const auto s51 = s51::Run({.program = ProgramPath(program.name),
                             .until = kFinish,
                             .cpu = program.cpu,
                             .chipResetValues = true,
                             .serialIn = program.serialIn,
                             .serialOut = true,
                             .pins = program.pins},
                            report);
  ASSERT_TRUE(s51) << "could not read s51's report:\n" << report;
  std::vector<std::string> departures;
  for (const Departure& departure : program.departures)
    departures.insert(departures.end(), departure.differences.begin(), departure.differences.end());
  EXPECT_THAT(s51::Differences(here->state, s51->state),
              testing::UnorderedElementsAreArray(departures));
  EXPECT_EQ(here->transmitted, s51->transmitted);
}

INSTANTIATE_TEST_SUITE_P(Programs, PeripheralsAgainstS51, testing::ValuesIn(kPrograms),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
