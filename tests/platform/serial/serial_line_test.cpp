#include "platform/serial/serial_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/pseudo_terminal.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Points COM1 (and COM2) at devices for one test.
class ComVariables {
 public:
  ComVariables(const std::string& com1, const std::string& com2) {
    setenv("ICD_COM1", com1.c_str(), 1);
    setenv("ICD_COM2", com2.c_str(), 1);
  }
  ~ComVariables() {
    unsetenv("ICD_COM1");
    unsetenv("ICD_COM2");
  }
};

termios SettingsOf(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  termios settings{};
  tcgetattr(fd, &settings);
  close(fd);
  return settings;
}

bool OpenForIcd(SerialLine& line, int port = 1) { return line.OpenLine(port, 9600, 'x', 8, 2); }

TEST(ComDevicePath, DefaultsToTheFirstTwoSerialPortsAndFollowsTheEnvironment) {
  unsetenv("ICD_COM1");
  unsetenv("ICD_COM2");
  EXPECT_EQ(ComDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(ComDevicePath(2), "/dev/ttyS1");
  EXPECT_EQ(ComDevicePath(3), "/dev/ttyS0");
  ComVariables variables("/dev/pts/77", "/dev/ttyUSB0");
  EXPECT_EQ(ComDevicePath(1), "/dev/pts/77");
  EXPECT_EQ(ComDevicePath(2), "/dev/ttyUSB0");
}

TEST(SerialLine, SetsTheIcdLineAndRestoresTheDeviceOnClose) {
  PseudoTerminal cable;
  ComVariables variables(cable.SlavePath(), "/nonexistent/com2");
  const termios before = cable.SlaveSettings();
  SerialLine line;
  ASSERT_TRUE(OpenForIcd(line));
  const termios open = cable.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&open), B9600);
  EXPECT_EQ(cfgetispeed(&open), B9600);
  EXPECT_EQ(open.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_NE(open.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(open.c_cflag & PARENB, 0u);
  EXPECT_EQ(open.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(open.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(open.c_iflag & (IXON | IXOFF), 0u);
  line.CloseLine();
  EXPECT_FALSE(line.LineOpen());
  const termios after = cable.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(SerialLine, CarriesBytesBothWaysAndNeverWaitsForInput) {
  PseudoTerminal cable;
  ComVariables variables(cable.SlavePath(), "/nonexistent/com2");
  SerialLine line;
  ASSERT_TRUE(OpenForIcd(line));
  std::uint8_t byte = 0;
  EXPECT_FALSE(line.GetByte(byte));  // nothing will come: a waiting GetByte would hang here

  const std::vector<std::uint8_t> controlBytes = {0x00, 0x0D, 0x0A, 0x11, 0x13, 0x1B, 0xFF};
  for (const std::uint8_t out : controlBytes) ASSERT_TRUE(line.PutByte(out));
  EXPECT_EQ(cable.ReadUntilQuiet(100ms), controlBytes);

  // More than the ring holds: what does not fit waits in the kernel's
  // buffer and arrives in order.
  std::vector<std::uint8_t> sent(1500);
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(cable.Write(sent));
  std::vector<std::uint8_t> received;
  while (received.size() < sent.size() && line.WaitForInput(500ms))
    while (line.GetByte(byte)) received.push_back(byte);
  EXPECT_EQ(received, sent);
}

TEST(SerialLine, PortTwoNeedsItsDeviceAndOtherPortsAreComOne) {
  PseudoTerminal com1;
  PseudoTerminal com2;
  {
    // A COM2 the user named and that is not there is a failure, never COM1.
    ComVariables variables(com1.SlavePath(), "/nonexistent/com2");
    SerialLine line;
    EXPECT_FALSE(OpenForIcd(line, 2));
    EXPECT_EQ(line.DevicePath(), "/nonexistent/com2");
    EXPECT_NE(line.OpenFailure().find("/nonexistent/com2"), std::string::npos);
    EXPECT_EQ(com1.ReadUntilQuiet(50ms), std::vector<std::uint8_t>{});
  }
  if (access("/dev/ttyS1", F_OK) != 0) {
    // A PC without a second port: COM2 is COM1.
    ComVariables variables(com1.SlavePath(), "");
    unsetenv("ICD_COM2");
    SerialLine line;
    ASSERT_TRUE(OpenForIcd(line, 2));
    EXPECT_EQ(line.PortNo(), 1);
    EXPECT_EQ(line.DevicePath(), com1.SlavePath());
  }
  ComVariables variables(com1.SlavePath(), com2.SlavePath());
  for (const int port : {0, 1, 3, 7}) {
    SerialLine line;
    ASSERT_TRUE(OpenForIcd(line, port));
    EXPECT_EQ(line.PortNo(), 1) << port;
  }
  SerialLine line;
  ASSERT_TRUE(OpenForIcd(line, 2));
  EXPECT_EQ(line.PortNo(), 2);
  ASSERT_TRUE(line.PutByte(0x42));
  EXPECT_EQ(com2.ReadByte(500ms), std::optional<std::uint8_t>(0x42));
}

// A second debugger on the port finds it taken and is told why; once the
// first has closed it, the port is free again.
TEST(SerialLine, APortIsHeldByOneLineAtATime) {
  PseudoTerminal cable;
  ComVariables variables(cable.SlavePath(), "/nonexistent/com2");
  SerialLine first;
  ASSERT_TRUE(OpenForIcd(first));
  SerialLine second;
  EXPECT_FALSE(OpenForIcd(second));
  EXPECT_FALSE(second.LineOpen());
  EXPECT_NE(second.OpenFailure().find(cable.SlavePath()), std::string::npos) << second.OpenFailure();
  ASSERT_TRUE(first.PutByte(0x42));
  EXPECT_EQ(cable.ReadUntilQuiet(50ms), std::vector<std::uint8_t>{0x42});
  first.CloseLine();
  EXPECT_TRUE(OpenForIcd(second)) << second.OpenFailure();
}

TEST(SerialLine, RefusesMissingDevicesAndDevicesThatAreNoTerminal) {
  for (const char* path : {"/nonexistent/ttyS0", "/dev/null"}) {
    ComVariables variables(path, path);
    SerialLine line;
    EXPECT_FALSE(OpenForIcd(line)) << path;
    EXPECT_FALSE(line.LineOpen());
    line.CloseLine();
  }
}

// The peer hangs up (the emulator is killed): the line stays open, and a
// caller that waits for input in a loop, as a run does, must not spin.
TEST(SerialLine, AWaitOnAHungUpLineLastsItsTime) {
  auto cable = std::make_unique<PseudoTerminal>();
  ComVariables variables(cable->SlavePath(), "/nonexistent/com2");
  SerialLine line;
  ASSERT_TRUE(OpenForIcd(line));
  cable.reset();
  int waits = 0;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 200ms && waits < 1000) {
    EXPECT_FALSE(line.WaitForInput(20ms));
    ++waits;
  }
  EXPECT_LE(waits, 11);
}

// A program that ends without closing the line, by exit() or by a signal,
// still gives the device its settings back.
TEST(SerialLine, DeviceIsRestoredWhenTheProgramEndsWithoutClosing) {
  struct Ending {
    const char* name;
    int signal;  // 0: exit()
  };
  for (const Ending ending :
       {Ending{"exit", 0}, Ending{"SIGTERM", SIGTERM}, Ending{"SIGHUP", SIGHUP}}) {
    PseudoTerminal cable;
    ComVariables variables(cable.SlavePath(), "/nonexistent/com2");
    const termios before = SettingsOf(cable.SlavePath());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      static SerialLine line;  // never destroyed: the line is left open
      if (!OpenForIcd(line)) _exit(3);
      if (ending.signal == 0) std::exit(0);
      kill(getpid(), ending.signal);
      _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (ending.signal == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ending.name;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << ending.name;
    }
    const termios after = SettingsOf(cable.SlavePath());
    EXPECT_EQ(after.c_cflag, before.c_cflag) << ending.name;
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before)) << ending.name;
  }
}

}  // namespace
}  // namespace platform
