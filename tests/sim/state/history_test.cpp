// Going back in a run's history: the state reached equals that of a fresh
// run stopped at the same instruction, fed the same input at the same
// instruction counts, in every byte and field of the machine.
#include "sim/state/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "mcs51/sfr_addresses.h"
#include "target/pin_stream.h"
#include "tests/platform/files/temp_directory.h"
#include "tests/sim/state/machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using state_test::Machine;
using state_test::WholeState;

// A program set up on a machine; false when its file is not there.
using Setup = std::function<bool(Machine&)>;

std::string SharedFile(const char* variable, const std::string& name) {
  const char* folder = std::getenv(variable);
  return folder == nullptr ? "" : (fs::path(folder) / name).string();
}

bool RandomWithTypedInput(Machine& machine, unsigned seed) {
  machine.Chip("10 PRINT 42\r", 3);
  machine.RandomProgram(seed);
  return true;
}

// A space for the interpreter to find the line's rate, and once it has
// answered, a program with a FOR loop and its run.
constexpr char kTinyBasicTyping[] = " ~~~~~~~~~~~~10 FOR I=1 TO 3\r20 PRINT I*I\r30 NEXT I\rRUN\r";
constexpr char kTinyBasicAnswer[] = "1\r\n4\r\n9\r\n";

bool TinyBasicTyping(Machine& machine) {
  machine.Chip(kTinyBasicTyping, 4, 2400);
  return machine.LoadHex(SharedFile("SHARED_DIR", "realdata/intel-asm51-tinybasic/TB51.HEX"));
}

bool SdccTicker(Machine& machine) {
  machine.Chip();
  return machine.LoadHex(SharedFile("PROJECT_BINARY_DIR", "sdcc_ticker/small/ticker.ihx"));
}

// The log of what came in, kept by a line between the machine's line and
// the history.
struct LoggedMachine {
  Machine machine;
  std::optional<sim::RecordingLine> log;

  bool SetUp(const Setup& setup) {
    if (!setup(machine)) return false;
    if (machine.host.serialLine != nullptr) {
      log.emplace(*machine.host.serialLine, machine.host.instructions);
      machine.host.serialLine = &*log;
    }
    return true;
  }
};

// A run from reset to `instruction` that takes each logged input at its
// count, with no history.
std::vector<std::uint8_t> FreshRunTo(const Setup& setup, const std::deque<sim::StampedBytes>& input,
                                     std::uint64_t instruction) {
  Machine fresh;
  setup(fresh);
  sim::SilentLine silent;
  if (fresh.host.serialLine != nullptr) fresh.host.serialLine = &silent;
  for (const sim::StampedBytes& entry : input) {
    if (entry.instruction > instruction) break;
    fresh.RunOn(entry.instruction - fresh.host.instructions);
    fresh.host.chip->peripherals.QueueReceive(entry.bytes);
  }
  fresh.RunOn(instruction - fresh.host.instructions);
  return WholeState(fresh.host);
}

struct BackCase {
  const char* name;
  Setup setup;
  std::uint64_t n;
  std::uint64_t k;
  const char* answer = nullptr;  // what the program must have sent by n
};

TEST(HistoryTest, GoingBackEqualsAFreshRunStoppedThere) {
  const auto random = [](unsigned seed) { return [seed](Machine& m) { return RandomWithTypedInput(m, seed); }; };
  const BackCase cases[] = {
      {"random 1, one instruction", random(1), 20'000, 1},
      {"random 1, back onto a snapshot", random(1), 20'000, 10'000},
      {"random 1, just past a snapshot", random(1), 20'001, 2},
      {"random 2, past a snapshot", random(2), 20'500, 700},
      {"random 3, past several", random(3), 50'123, 9'999},
      {"random 4, to the start", random(4), 7'000, 7'000},
      {"random 5, nothing", random(5), 3'000, 0},
      {"Tiny BASIC typed to, one back", TinyBasicTyping, 2'000'000, 1, kTinyBasicAnswer},
      {"Tiny BASIC typed to, back into the typing", TinyBasicTyping, 2'000'000, 1'234'567, kTinyBasicAnswer},
      {"SDCC timer interrupt, one back", SdccTicker, 1'000'000, 1},
      {"SDCC timer interrupt, past entries", SdccTicker, 1'000'000, 250'001},
  };
  for (const BackCase& test : cases) {
    SCOPED_TRACE(test.name);
    LoggedMachine recorded;
    if (!recorded.SetUp(test.setup)) GTEST_SKIP() << "a program of the table is missing";
    sim::History history(recorded.machine.host, {.snapshotInterval = 10'000});
    RunRequest request;
    request.stepLimit = test.n;
    history.Run(request, sim::RunWatch{});
    ASSERT_EQ(recorded.machine.host.instructions, test.n) << "the program stopped early";
    if (test.answer != nullptr) {
      const std::vector<std::uint8_t>& sent = recorded.machine.line->sent;
      EXPECT_NE(std::string(sent.begin(), sent.end()).find(test.answer), std::string::npos);
    }
    const std::deque<sim::StampedBytes> input = recorded.log ? recorded.log->received : std::deque<sim::StampedBytes>{};
    EXPECT_EQ(WholeState(recorded.machine.host), FreshRunTo(test.setup, input, test.n)) << "the log does not replay";
    ASSERT_TRUE(history.GoTo(test.n - test.k));
    EXPECT_EQ(history.InPast(), test.k != 0);
    EXPECT_EQ(WholeState(recorded.machine.host), FreshRunTo(test.setup, input, test.n - test.k));
  }
}

TEST(HistoryTest, ARunFromThePastDropsTheFutureAndRunsAsBefore) {
  Machine machine;
  machine.Chip();
  machine.RandomProgram(7);
  sim::History history(machine.host, {.snapshotInterval = 1000});
  RunRequest request;
  request.stepLimit = 12'345;
  history.Run(request, sim::RunWatch{});
  const std::vector<std::uint8_t> end = WholeState(machine.host);
  ASSERT_TRUE(history.GoTo(4'000));
  request.stepLimit = 1;
  history.Run(request, sim::RunWatch{});
  EXPECT_EQ(history.Newest(), 4'001u);
  EXPECT_FALSE(history.GoTo(4'002));
  for (std::uint64_t done = 4'001; done < 12'345; ++done) history.ExecuteInstruction();
  EXPECT_EQ(WholeState(machine.host), end);
}

TEST(HistoryTest, KeepsWithinItsBoundByDroppingTheOldest) {
  const auto setup = [](Machine& m) { return RandomWithTypedInput(m, 11); };
  LoggedMachine recorded;
  recorded.SetUp(setup);
  constexpr std::size_t kBound = 400'000;
  sim::History history(recorded.machine.host, {.snapshotInterval = 1000, .memoryBound = kBound});
  RunRequest request;
  request.stepLimit = 600'000;
  history.Run(request, sim::RunWatch{});
  EXPECT_TRUE(history.Cut());
  EXPECT_LE(history.Bytes(), kBound);
  EXPECT_GT(history.Oldest(), 0u);
  EXPECT_FALSE(history.GoTo(history.Oldest() - 1));
  const std::uint64_t back = history.Oldest() + 1'500;
  ASSERT_TRUE(history.GoTo(back));
  EXPECT_EQ(WholeState(recorded.machine.host), FreshRunTo(setup, recorded.log->received, back));
}

// Lines of a pin stimulus that change P1's pins at random every few dozen
// cycles, some of them at the same cycle.
std::string RandomP1Changes() {
  std::mt19937 random(28);
  std::string lines;
  for (std::uint64_t cycle = 0; cycle < 200'000; cycle += random() % 60)
    lines += std::to_string(cycle) + " P1." + std::to_string(random() % 8) + " " + std::to_string(random() % 2) + "\n";
  return lines;
}

// 0000h MOV R0,#30h; 0002h MOV A,P1; MOV @R0,A; INC R0; CJNE R0,#80h,0002h;
// SJMP 0000h: internal RAM 30h-7Fh holds the last samples of P1's pins.
void SampleP1FromStream(Machine& machine, const std::string& path) {
  machine.host.UsePeripherals(PeripheralSettings{.pins = {}, .pinStream = std::make_shared<PinStream>(path)}, nullptr);
  machine.host.Reset();
  const std::uint8_t sampler[] = {0x78, 0x30, 0xE5, 0x90, 0xF6, 0x08, 0xB8, 0x80, 0xF9, 0x80, 0xF5};
  machine.Place(0, sampler);
}

TEST(HistoryTest, GoingBackOverStreamedPinChangesEqualsAFreshRunOfTheSameLines) {
  const platform_test::TempDirectory dir;
  dir.WriteFile("pins", RandomP1Changes());
  const std::string path = dir / "pins";
  struct Case {
    const char* name;
    std::uint64_t n;
    std::uint64_t k;
  };
  const Case cases[] = {
      {"one instruction", 25'000, 1},
      {"over pin changes between snapshots", 25'000, 300},
      {"onto a snapshot", 25'000, 5'000},
      {"past a snapshot", 25'000, 5'001},
      {"past several", 60'000, 33'333},
      {"to the start", 30'000, 30'000},
      {"nothing", 30'000, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Machine recorded;
    SampleP1FromStream(recorded, path);
    sim::History history(recorded.host, {.snapshotInterval = 10'000});
    RunRequest request;
    request.stepLimit = test.n;
    history.Run(request, sim::RunWatch{});
    const std::vector<std::uint8_t> atN = WholeState(recorded.host);
    ASSERT_TRUE(history.GoTo(test.n - test.k));
    Machine fresh;
    SampleP1FromStream(fresh, path);
    fresh.RunOn(test.n - test.k);
    EXPECT_EQ(WholeState(recorded.host), WholeState(fresh.host));
    request.stepLimit = test.k;
    history.Run(request, sim::RunWatch{});
    EXPECT_EQ(WholeState(recorded.host), atN) << "the run on from the past was served other changes";
  }
}

// The changes a stream served are kept only while a history may go back
// over them: none without one, those since the oldest snapshot with one.
TEST(HistoryTest, StreamedPinChangesAreKeptOnlyForTheSpanOfTheHistory) {
  const platform_test::TempDirectory dir;
  dir.WriteFile("pins", RandomP1Changes());
  const std::string path = dir / "pins";
  const auto streamOf = [](Machine& m) { return m.host.chip->peripherals.Settings().pinStream; };
  RunRequest request;
  request.stepLimit = 60'000;

  Machine plain;
  SampleP1FromStream(plain, path);
  plain.RunOn(60'000);
  EXPECT_GT(streamOf(plain)->Served(), 1'000u);
  EXPECT_EQ(streamOf(plain)->Kept(), 0u);

  Machine recorded;
  SampleP1FromStream(recorded, path);
  {
    sim::History history(recorded.host, {.snapshotInterval = 1'000, .memoryBound = 150'000});
    history.Run(request, sim::RunWatch{});
    ASSERT_TRUE(history.Cut());
    EXPECT_GT(streamOf(recorded)->Kept(), 0u);
    EXPECT_LT(streamOf(recorded)->Kept(), streamOf(recorded)->Served());
    EXPECT_LE(history.Bytes(), 150'000u);
    const std::uint64_t back = history.Oldest() + 10;
    ASSERT_TRUE(history.GoTo(back));
    Machine fresh;
    SampleP1FromStream(fresh, path);
    fresh.RunOn(back);
    EXPECT_EQ(WholeState(recorded.host), WholeState(fresh.host));
  }
  // What was read ahead of the place gone back to is served once more, then
  // goes too.
  recorded.RunOn(60'000);
  EXPECT_EQ(streamOf(recorded)->Kept(), 0u) << "kept after the history ended";
}

// 0000h MOV R0,#0; 0002h INC R0; 0003h SJMP 0002h: PC is 0002h after 1, 3,
// 5, ... instructions, with R0 = 0, 1, 2, ...
TEST(HistoryTest, FindsTheLastArrivalAtAnAddress) {
  Machine machine;
  const std::uint8_t loop[] = {0x78, 0x00, 0x08, 0x80, 0xFD};
  machine.Place(0, loop);
  sim::History history(machine.host, {.snapshotInterval = 4});
  RunRequest request;
  request.stepLimit = 100;
  history.Run(request, sim::RunWatch{});
  const auto r0Is3 = [](sim::SimulatorHost& host) { return host.Memory().Indirect(0) == 3; };
  struct Case {
    std::uint16_t address;
    std::uint64_t before;
    std::function<bool(sim::SimulatorHost&)> accepts;
    std::optional<std::uint64_t> found;
  };
  const Case cases[] = {
      {0x0002, 10, nullptr, 9},   {0x0002, 9, nullptr, 7}, {0x0002, 1, nullptr, std::nullopt},
      {0x0000, 50, nullptr, 0},   {0x0002, 100, r0Is3, 7}, {0x0003, 100, nullptr, 100 - 2},
      {0x0004, 100, nullptr, std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.before);
    EXPECT_EQ(history.LastArrival(AddressSet{test.address}, test.before, test.accepts), test.found);
  }
}

}  // namespace
