// The shared parser of the peripheral options and of pin stimulus files.
#include <gtest/gtest.h>

#include "target/peripheral_options.h"

namespace {

struct Parsed {
  PeripheralOptions options;
  std::string error;  // empty when every argument was taken
};

Parsed Take(const std::vector<std::string_view>& arguments) {
  Parsed parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const OptionTaken taken = TakePeripheralOption(arguments, i, parsed.options, parsed.error);
    if (taken == OptionTaken::kBad) return parsed;
    if (taken == OptionTaken::kNotOurs) parsed.error = "not ours: " + std::string(arguments[i]);
  }
  return parsed;
}

TEST(PeripheralOptions, TakesEveryOptionWithItsValue) {
  const Parsed parsed = Take({"--peripherals", "--xtal", "12", "--baud=4800", "--pins", "p.txt",
                              "--realtime", "--uart-in", "in.bin", "--uart-out=out.bin",
                              "--uart", "pty"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.on);
  EXPECT_EQ(parsed.options.settings.xtalHz, 12'000'000u);
  EXPECT_EQ(parsed.options.settings.baud, 4800u);
  EXPECT_TRUE(parsed.options.settings.realtime);
  EXPECT_EQ(parsed.options.pinsFile, "p.txt");
  EXPECT_EQ(parsed.options.uartIn, "in.bin");
  EXPECT_EQ(parsed.options.uartOut, "out.bin");
  EXPECT_EQ(parsed.options.uartHost, UartHost::kPty);
  EXPECT_EQ(Take({"--peripherals", "--xtal", "11.0592"}).options.settings.xtalHz, 11'059'200u);
}

TEST(PeripheralOptions, RejectsBadValuesNamingTheOption) {
  const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
      {{"--xtal", "0"}, "--xtal"},         {{"--xtal", "fast"}, "--xtal"},
      {{"--xtal", "2000"}, "--xtal"},      {{"--baud", "0"}, "--baud"},
      {{"--baud", "96OO"}, "--baud"},      {{"--baud"}, "--baud"},
      {{"--uart", "tcp"}, "--uart"},       {{"--pins", ""}, "--pins"},
  };
  for (const auto& [arguments, option] : cases) {
    const Parsed parsed = Take(arguments);
    EXPECT_TRUE(parsed.error.starts_with(std::string(option) + ": ")) << parsed.error;
  }
}

TEST(PeripheralOptions, TheOthersNeedPeripherals) {
  Parsed parsed = Take({"--baud", "4800"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(FinishPeripheralOptions(parsed.options), "--baud: needs --peripherals");
  Parsed on = Take({"--baud", "4800", "--peripherals"});
  EXPECT_EQ(FinishPeripheralOptions(on.options), std::nullopt);
}

TEST(PinLines, ReadCyclePinAndLevelInCycleOrder) {
  std::vector<PinLevelChange> changes;
  const auto error = ParsePinLines("# stimulus\n1200 P3.2 0\r\n\n  5 p1.7 1  # early\n1200 P3.2 1\n",
                                   "pins.txt", changes);
  ASSERT_EQ(error, std::nullopt);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].cycle, 5u);
  EXPECT_EQ(changes[0].port, 1);
  EXPECT_EQ(changes[0].bit, 7);
  EXPECT_TRUE(changes[0].level);
  EXPECT_EQ(changes[1].cycle, 1200u);
  EXPECT_FALSE(changes[1].level) << "same cycle: in the file's order";
  EXPECT_TRUE(changes[2].level);
}

TEST(PinLines, AMalformedLineIsNamedByFileAndLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"10 P3.2\n", "pins.txt:1: "},
      {"\n10 P4.0 1\n", "pins.txt:2: "},
      {"10 P3.8 1\n", "pins.txt:1: "},
      {"ten P3.2 1\n", "pins.txt:1: "},
      {"1 P1.0 0\n2 P1.0 high\n", "pins.txt:2: "},
      {"1 P1.0 0 extra\n", "pins.txt:1: "},
  };
  for (const auto& [text, prefix] : cases) {
    std::vector<PinLevelChange> changes;
    const auto error = ParsePinLines(text, "pins.txt", changes);
    ASSERT_TRUE(error.has_value()) << text;
    EXPECT_TRUE(error->starts_with(prefix)) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace
