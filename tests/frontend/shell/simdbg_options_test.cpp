// simdbg's command line: the hex file and the peripheral options a full
// screen can offer.
#include <gtest/gtest.h>

#include "frontend/shell/simdbg_options.h"

using namespace frontend;

namespace {

TEST(SimdbgOptions, TakesTheFileAndThePeripheralOptionsInAnyOrder) {
  const auto parsed = ParseSimdbgOptions({"--peripherals", "--baud", "4800", "tb.hex",
                                          "--realtime", "--xtal=12", "--uart", "pty"});
  ASSERT_TRUE(std::holds_alternative<SimdbgOptions>(parsed));
  const auto& options = std::get<SimdbgOptions>(parsed);
  EXPECT_EQ(options.programFile, "tb.hex");
  EXPECT_TRUE(options.peripherals.on);
  EXPECT_EQ(options.peripherals.settings.baud, 4800u);
  EXPECT_EQ(options.peripherals.settings.xtalHz, 12'000'000u);
  EXPECT_TRUE(options.peripherals.settings.realtime);
  EXPECT_EQ(options.peripherals.uartHost, UartHost::kPty);
}

TEST(SimdbgOptions, WithoutArgumentsThePlainSimulatorOnProgramHex) {
  const auto parsed = ParseSimdbgOptions({});
  ASSERT_TRUE(std::holds_alternative<SimdbgOptions>(parsed));
  EXPECT_EQ(std::get<SimdbgOptions>(parsed).programFile, "");
  EXPECT_FALSE(std::get<SimdbgOptions>(parsed).peripherals.on);
}

TEST(SimdbgOptions, HistoryIsRecordedOnlyWhenAskedForWithinItsBound) {
  const std::pair<std::vector<std::string_view>, std::optional<std::size_t>> cases[] = {
      {{"tb.hex"}, std::nullopt},
      {{"--history"}, std::size_t{64} << 20},
      {{"--history", "--history-size", "3"}, std::size_t{3} << 20},
      {{"--history-size=16", "--peripherals", "--history"}, std::size_t{16} << 20},
  };
  for (const auto& [arguments, bytes] : cases) {
    const auto parsed = ParseSimdbgOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<SimdbgOptions>(parsed)) << std::get<SimdbgUsageError>(parsed).message;
    EXPECT_EQ(std::get<SimdbgOptions>(parsed).historyBytes, bytes) << arguments.size();
  }
}

TEST(SimdbgOptions, RefusesWhatItCannotDoUnderAFullScreen) {
  const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
      {{"--baud", "4800"}, "--baud: "},
      {{"--peripherals", "--uart", "stdio"}, "--uart stdio: "},
      {{"--peripherals", "--uart-in", "in.bin"}, "--uart-in: "},
      {{"--peripherals", "--uart-out", "out.bin"}, "--uart-out: "},
      {{"--peripherals", "--xtal", "fast"}, "--xtal: "},
      {{"--peripherals", "--pins", "/nonexistent/pins.txt"}, "/nonexistent/pins.txt"},
      {{"--colour"}, "unknown option --colour"},
      {{"a.hex", "b.hex"}, "more than one hex file given"},
      {{"--history-size", "8"}, "--history-size: needs --history"},
      {{"--history", "--history-size", "0"}, "--history-size: a number"},
      {{"--history", "--history-size", "8M"}, "--history-size: a number"},
      {{"--history", "--history-size"}, "--history-size: a number"},
  };
  for (const auto& [arguments, start] : cases) {
    const auto parsed = ParseSimdbgOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<SimdbgUsageError>(parsed)) << start;
    EXPECT_TRUE(std::get<SimdbgUsageError>(parsed).message.starts_with(start))
        << std::get<SimdbgUsageError>(parsed).message;
  }
}

}  // namespace
