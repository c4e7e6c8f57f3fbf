// The ICD emulator's probe, counters, code ranges and command line.
#include <gtest/gtest.h>

#include <variant>

#include "sim/simulator_memory.h"
#include "tools/icdemu/code_ranges.h"
#include "tools/icdemu/emulator_options.h"
#include "tools/icdemu/trace_recorder.h"

namespace icdemu {
namespace {

TEST(CodeRanges, FollowTheRunsOfLoadedCodeUnlessGiven) {
  std::bitset<0x10000> loaded;
  for (unsigned a = 0x0000; a < 0x0003; ++a) loaded.set(a);
  for (unsigned a = 0x0030; a < 0x0076; ++a) loaded.set(a);
  for (unsigned a = 0x0100; a < 0x0141; ++a) loaded.set(a);
  CodeRanges ranges;
  ranges.FollowLoadedCode(loaded);
  EXPECT_EQ(ranges.Starts(), (std::vector<std::uint16_t>{0x0000, 0x0030, 0x0100}));
  const std::pair<std::uint16_t, unsigned> cases[] = {{0x0000, 0}, {0x002F, 0}, {0x0030, 1},
                                                      {0x00FF, 1}, {0x0100, 2}, {0xFFFF, 2}};
  for (const auto& [address, range] : cases) EXPECT_EQ(ranges.RangeOf(address), range) << address;

  ranges.SetStarts(
      {0x9000, 0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x1000});
  EXPECT_EQ(ranges.Starts().size(), 8u);
  EXPECT_EQ(ranges.RangeOf(0x0500), 0u);  // below the first start
  EXPECT_EQ(ranges.RangeOf(0x8FFF), 7u);
  ranges.FollowLoadedCode(loaded);  // given starts stay
  EXPECT_EQ(ranges.Starts().front(), 0x1000);
}

// Drives the recorder one-cycle instruction by one-cycle instruction with
// P1 taking the given values.
class ProbeTest : public ::testing::Test {
 protected:
  void Run(std::initializer_list<std::uint8_t> p1Values, std::uint16_t address = 0x0000) {
    for (const std::uint8_t value : p1Values) {
      memory_.Sfr(0x90) = value;
      recorder_.AfterInstruction(memory_, address, 1, ranges_);
    }
  }
  static std::vector<std::uint16_t> Samples(const std::vector<std::uint8_t>& answer) {
    std::vector<std::uint16_t> samples;
    for (std::size_t i = 3; i + 1 < answer.size(); i += 2)
      samples.push_back(static_cast<std::uint16_t>(answer[i] | answer[i + 1] << 8));
    return samples;
  }

  sim::SimulatorMemory memory_;
  CodeRanges ranges_;
  TraceRecorder recorder_{ProbeSettings{{0x90, 0x91, 0x92, 0x93}, 2}};
};

TEST_F(ProbeTest, ChannelsMarkersAndColoursGoWhereTheTraceWindowLooks) {
  ranges_.SetStarts({0x0000, 0x0100, 0x0200, 0x0300});
  Run({0x00, 0x01}, 0x0300);  // channel 1 rises: bit 7, range 3
  Run({0x0E, 0x0E});          // channels 2-4: bits 5, 4, 6
  Run({0x0F, 0x0E});          // channel 1 pulses within the period: marker bit 3
  const std::vector<std::uint8_t> answer = recorder_.TakeTraceAnswer();
  EXPECT_EQ(answer[0], 6);
  EXPECT_EQ(answer[2], 0);
  EXPECT_EQ(Samples(answer), (std::vector<std::uint16_t>{0x0380, 0x0070, 0x0078}));
  EXPECT_EQ(recorder_.TakeTraceAnswer(), (std::vector<std::uint8_t>{0, 0, 0}));  // a new count
}

TEST_F(ProbeTest, AFullBufferComesOldestFirstWithTheOverflowFlag) {
  for (unsigned i = 0; i < 1030; ++i) Run({0x00, static_cast<std::uint8_t>(i & 1)});
  const std::vector<std::uint8_t> answer = recorder_.TakeTraceAnswer();
  ASSERT_EQ(answer.size(), 3u + 2048u);
  EXPECT_EQ(answer[2], 1);
  EXPECT_EQ(answer[0] | answer[1] << 8, 6 * 2);  // where the next sample goes
  const std::vector<std::uint16_t> samples = Samples(answer);
  // Sample i shows P1.0 = i & 1; the oldest kept is sample 6.
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_EQ(samples[i] & 0x80, (i + 6) % 2 == 1 ? 0x80 : 0) << i;
}

TEST_F(ProbeTest, CountersAddTheCyclesOfEachRange) {
  ranges_.SetStarts({0x0000, 0x0100});
  recorder_.AfterInstruction(memory_, 0x0010, 2, ranges_);
  recorder_.AfterInstruction(memory_, 0x0110, 4, ranges_);
  recorder_.AfterInstruction(memory_, 0xF000, 1, ranges_);
  const std::vector<std::uint8_t> answer = recorder_.PerformAnswer();
  ASSERT_EQ(answer.size(), 32u);
  EXPECT_EQ(answer[0], 2);
  EXPECT_EQ(answer[4], 5);
  recorder_.ClearPerform();
  EXPECT_EQ(recorder_.PerformAnswer(), std::vector<std::uint8_t>(32, 0));
}

TEST(EmulatorOptions, ReadsEveryOptionAndRejectsBadValues) {
  const auto parsed = ParseEmulatorOptions(
      {"--line-delay", "--mhz", "12", "--channels", "90,0,8,B7", "--period", "10", "--ranges",
       "0,30,100", "--drop-answer", "3,9", "--late-answer", "5:250", "--log", "--peripherals",
       "--xtal", "12", "--baud=4800"});
  ASSERT_TRUE(std::holds_alternative<EmulatorOptions>(parsed)) << std::get<std::string>(parsed);
  const auto& options = std::get<EmulatorOptions>(parsed);
  EXPECT_TRUE(options.lineDelay);
  EXPECT_EQ(options.crystalMhz, 12.0);
  EXPECT_TRUE(options.log);
  EXPECT_EQ(options.probe.channels, (std::array<std::uint8_t, 4>{0x90, 0x00, 0x08, 0xB7}));
  EXPECT_EQ(options.probe.period, 10u);
  EXPECT_EQ(options.rangeStarts, (std::vector<std::uint16_t>{0x0000, 0x0030, 0x0100}));
  EXPECT_EQ(options.droppedAnswers, (std::set<unsigned>{3, 9}));
  EXPECT_EQ(options.lateAnswers.at(5), std::chrono::milliseconds(250));
  EXPECT_TRUE(options.peripherals.on);
  EXPECT_EQ(options.peripherals.settings.xtalHz, 12'000'000u);
  EXPECT_EQ(options.peripherals.settings.baud, 4800u);

  const std::vector<std::vector<std::string_view>> bad = {{"--channels", "90,91,92"},
                                                          {"--channels", "90,91,92,100"},
                                                          {"--period", "0"},
                                                          {"--mhz", "0"},
                                                          {"--ranges", "0,1,2,3,4,5,6,7,8"},
                                                          {"--late-answer", "5"},
                                                          {"--drop-answer", "x"},
                                                          {"--period"},
                                                          {"--bogus"},
                                                          {"--xtal", "12"},
                                                          {"--baud", "4800"},
                                                          {"--peripherals", "--xtal", "fast"},
                                                          {"--peripherals", "--baud", "0"},
                                                          {"--peripherals", "--uart", "pty"}};
  for (const auto& arguments : bad)
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseEmulatorOptions(arguments)))
        << arguments[0];
}

}  // namespace
}  // namespace icdemu
