// icddbg's command line: the port and the hex file by position, as ever,
// and the board's crystal wherever --xtal stands.
#include <gtest/gtest.h>

#include "frontend/shell/icddbg_options.h"

using namespace frontend;

namespace {

TEST(IcddbgOptions, PortFileAndCrystal) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* port;
    const char* file;
    std::optional<std::uint32_t> xtalHz;
  };
  const Case cases[] = {
      {{}, "", "", std::nullopt},
      {{"COM2", "blink.ihx"}, "COM2", "blink.ihx", std::nullopt},
      {{"--xtal", "12", "COM1", "blink.ihx"}, "COM1", "blink.ihx", 12'000'000u},
      {{"COM1", "--xtal=11.0592"}, "COM1", "", 11'059'200u},
      // Anything else is a position, as before the option was known.
      {{"-x", "b.hex", "extra"}, "-x", "b.hex", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseIcddbgOptions(c.arguments);
    ASSERT_TRUE(std::holds_alternative<IcddbgOptions>(parsed)) << c.port;
    const auto& options = std::get<IcddbgOptions>(parsed);
    EXPECT_EQ(options.portArgument, c.port);
    EXPECT_EQ(options.programFile, c.file);
    EXPECT_EQ(options.boardXtalHz, c.xtalHz) << c.port;
  }
}

TEST(IcddbgOptions, ACrystalThatIsNoFrequencyIsRefused) {
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--xtal"}, {"--xtal", "fast"}, {"--xtal=0"}}) {
    const auto parsed = ParseIcddbgOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<IcddbgUsageError>(parsed)) << arguments.size();
    EXPECT_EQ(std::get<IcddbgUsageError>(parsed).message.rfind("--xtal: ", 0), 0u);
  }
}

}  // namespace
