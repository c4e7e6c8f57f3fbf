// Which COM port the ICD engine opens for the program's first argument.
#include "icd/serial_channel.h"

#include <gtest/gtest.h>

#include "platform/serial/pseudo_terminal.h"

namespace icd {
namespace {

using namespace std::chrono_literals;

TEST(PortFromArgument, TheLastCharacterChoosesComTwo) {
  const std::pair<const char*, int> cases[] = {{"COM2", 2}, {"2", 2}, {"com12", 2}, {"COM1", 1},
                                               {"COM3", 1}, {"1", 1}, {"", 1},      {"2x", 1}};
  for (const auto& [argument, port] : cases)
    EXPECT_EQ(PortFromArgument(argument), port) << argument;
}

TEST(OpenSerialChannel, ReachesTheDeviceOfTheChosenPort) {
  platform::PseudoTerminal com1;
  platform::PseudoTerminal com2;
  setenv("ICD_COM1", com1.SlavePath().c_str(), 1);
  setenv("ICD_COM2", com2.SlavePath().c_str(), 1);
  for (const auto& [argument, cable] :
       {std::pair<const char*, platform::PseudoTerminal*>{"COM2", &com2},
        {"COM1", &com1},
        {"", &com1}}) {
    auto channel = OpenSerialChannel(argument);
    ASSERT_NE(channel, nullptr) << argument;
    channel->PutByte(0x5A);
    EXPECT_EQ(cable->ReadByte(5s), std::optional<std::uint8_t>(0x5A)) << argument;
  }
  unsetenv("ICD_COM1");
  unsetenv("ICD_COM2");
}

}  // namespace
}  // namespace icd
