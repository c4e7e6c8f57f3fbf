// The ICD engine against the ICD emulator over a pseudo-terminal: a small
// program loaded, stepped, run to a stop point, halted by Esc, its memories,
// trace and counters read back; an 8052 talking on its serial port; and the
// emulator's injected faults.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "icd/icd_settings.h"
#include "platform/key_codes.h"
#include "mcs51/peripheral_sfrs.h"
#include "platform/scripted_input.h"
#include "platform/serial/host_line.h"
#include "platform/serial/pseudo_terminal.h"
#include "target/target.h"
#include "tests/icd/running_emulator.h"
#include "tools/icdemu/icd_emulator.h"

namespace icd::test {
namespace {

using namespace std::chrono_literals;

struct LinkFailure {
  std::string message;
};

// A keyboard on which Esc is pressed once, some time after it is armed
// (from any thread).
class EscAfter final : public platform::InputSource {
 public:
  void Arm(std::chrono::milliseconds delay) {
    due_ = std::chrono::steady_clock::now() + delay;
    armed_ = true;
  }
  bool EventWaiting() override {
    return armed_ && !pressed_ && std::chrono::steady_clock::now() >= due_;
  }
  std::optional<platform::InputEvent> Read(int) override {
    if (!EventWaiting()) return std::nullopt;
    pressed_ = true;
    platform::InputEvent event;
    event.keyCode = platform::keys::kEsc;
    return event;
  }
  std::uint8_t ShiftState() override { return 0; }

 private:
  std::chrono::steady_clock::time_point due_;
  std::atomic<bool> armed_{false};
  bool pressed_ = false;
};

// The other end of the 8052's serial port, as a terminal program opens it.
class SerialTerminal {
 public:
  explicit SerialTerminal(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
  ~SerialTerminal() {
    if (fd_ >= 0) close(fd_);
  }
  SerialTerminal(const SerialTerminal&) = delete;
  SerialTerminal& operator=(const SerialTerminal&) = delete;
  bool Open() const { return fd_ >= 0; }

  void Type(std::string_view text) {
    ASSERT_EQ(write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // What arrives until it ends with `until`, or the time is up.
  std::string ReadUntil(std::string_view until, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string received;
    while (!received.ends_with(until) && std::chrono::steady_clock::now() < deadline) {
      pollfd waiting{fd_, POLLIN, 0};
      char byte = 0;
      if (poll(&waiting, 1, 20) == 1 && read(fd_, &byte, 1) == 1) received += byte;
    }
    return received;
  }

 private:
  int fd_;
};

icdemu::EmulatorOptions ProbeEveryCycle() {
  icdemu::EmulatorOptions options;
  options.probe.period = 1;
  return options;
}

class EmulatorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings() = IcdSettings{};
    Settings().onFatal = [](std::string_view message, std::string_view) {
      throw LinkFailure{std::string(message)};
    };
  }
  void TearDown() override {
    unsetenv("ICD_COM1");
    Settings() = IcdSettings{};
  }
  void UseCable(const RunningEmulator& emulator) {
    setenv("ICD_COM1", emulator.DevicePath().c_str(), 1);
  }
  static void LoadProgram(TTarget& target, const std::string& name = "toggle.hex") {
    std::ifstream hex("tests/fixtures/icd/" + name);
    ASSERT_TRUE(hex) << "run from the source tree";
    for (std::string line; std::getline(hex, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      target.LoadHexLine(line);
    }
  }

  platform::ScriptedInput keys_;
  TargetHost host_{.keys = &keys_, .portArgument = "COM1"};
};

TEST_F(EmulatorSessionTest, LoadStepRunAndReadBack) {
  RunningEmulator emulator(ProbeEveryCycle());
  UseCable(emulator);
  TTarget target(host_);
  LoadProgram(target);
  EXPECT_EQ(target.ReadCode(0x0000), 0x75);
  EXPECT_EQ(target.ReadCode(0x0007), 0x80);
  EXPECT_EQ(target.ReadCode(0x0100), 0x22);

  ASSERT_EQ(target.Step(), 0);  // MOV P1,#0FFH
  EXPECT_EQ(StartText, "0003");
  EXPECT_EQ(target.ReadSfr(0x90), 0xFF);
  EXPECT_EQ(target.ReadSfr(0x81), 0x07);
  ASSERT_EQ(target.Step(), 0);  // INC 30H
  EXPECT_EQ(target.ReadInRam(0x30), 0x01);

  // From the stop point: steps off it (CPL, SJMP), then runs round to it.
  StopText = "0005";
  target.SetStopPoint();
  EXPECT_EQ(target.Run(), 0);
  EXPECT_EQ(StartText, "0005");
  EXPECT_EQ(target.ReadInRam(0x30), 0x02);
  EXPECT_EQ(target.ReadSfr(0x90), 0xFE);

  // 2 + 1 cycles stepped, 1 + 2 stepping off, 1 running: all in range 0.
  target.ReadPerform();
  EXPECT_EQ(target.Perform[0], 7);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(target.Perform[i], 0) << i;

  // One sample a cycle; channel 1 (bit 7) is P1.0, which went low with the
  // CPL, the fourth instruction (cycles 4 and on).
  target.ReadTrace();
  ASSERT_EQ(target.TraceIndex, 7);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NE(target.Trace[i] & 0x8000, 0) << i;
    EXPECT_EQ((target.Trace[i] & 0x0080) != 0, i < 3) << i;
  }

  target.WriteAux(0x5A, 0x0123);
  target.WriteCode(0x00, 0x0100);
  target.WriteInRam(0x77, 0x30);
  target.WriteSfr(0x12, 0xF0);
  target.Flags = 0;
  EXPECT_EQ(target.ReadAux(0x0123), 0x5A);
  EXPECT_EQ(target.ReadCode(0x0100), 0x00);
  EXPECT_EQ(target.ReadInRam(0x30), 0x77);
  EXPECT_EQ(target.ReadSfr(0xF0), 0x12);
}

TEST_F(EmulatorSessionTest, EscHaltsARunThatNeverStops) {
  RunningEmulator emulator(icdemu::EmulatorOptions{});
  UseCable(emulator);
  EscAfter escape;
  host_.keys = &escape;
  TTarget target(host_);
  LoadProgram(target);
  StartText = "0003";
  target.SetPC();
  StopText = "0100";  // never reached
  target.SetBreakPoint();
  escape.Arm(100ms);
  EXPECT_EQ(target.Run(), 2);
  EXPECT_EQ(StartText, "0000");
  EXPECT_EQ(target.PC, 0);
  // The program did run, and the emulator is ready for the next command.
  target.ReadPerform();
  EXPECT_GT(target.Perform[0], 1000);
  StartText = "0003";
  target.SetPC();
  ASSERT_EQ(target.Step(), 0);
  EXPECT_EQ(StartText, "0005");
}

// echo.hex (see the fixture's README) on an 8052 at 57600 baud: it greets
// and answers while running; then the debugger starts timer 0 and sends a
// byte through the SFRs, and steps move both on by the instructions' cycles.
TEST_F(EmulatorSessionTest, An8052TalksOnItsSerialPortWhileRunningAndStepping) {
  namespace sfr = mcs51::sfr;
  icdemu::EmulatorOptions options;
  options.peripherals.on = true;
  options.peripherals.settings.baud = 57600;
  platform::PtyHostLine serialPort;
  RunningEmulator emulator(options, &serialPort);
  UseCable(emulator);
  SerialTerminal terminal(serialPort.SlavePath());
  ASSERT_TRUE(terminal.Open());
  EscAfter escape;
  host_.keys = &escape;
  TTarget target(host_);
  LoadProgram(target, "echo.hex");
  StopText = "0100";  // never reached
  target.SetStopPoint();

  auto run = std::async(std::launch::async, [&target] { return target.Run(); });
  EXPECT_EQ(terminal.ReadUntil("hello\r\n", 20s), "hello\r\n");
  terminal.Type("aBc");
  EXPECT_EQ(terminal.ReadUntil("AbC", 20s), "AbC");
  escape.Arm(0ms);
  ASSERT_EQ(run.get(), 2);

  // The chip waits in ECHO's JNB RI (two cycles) for the next byte.
  target.WriteSfr(0x21, sfr::kTmod);  // timer 0 in mode 1 beside the baud rate's timer 1
  target.WriteSfr(0x00, sfr::kTl0);
  target.WriteSfr(0x00, sfr::kTh0);
  target.WriteSfr(0x50, sfr::kTcon);  // TR0 and TR1
  for (int i = 0; i < 10; ++i) ASSERT_EQ(target.Step(), 0);
  EXPECT_EQ(StartText, "001D");
  EXPECT_EQ(target.ReadSfr(sfr::kTl0), 20);
  EXPECT_EQ(target.ReadSfr(sfr::kTh0), 0);

  // A frame of ten bits takes 160 cycles at 57600 baud.
  target.WriteSfr('!', sfr::kSbuf);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(target.Step(), 0);
  EXPECT_EQ(terminal.ReadUntil("!", 5s), "!");
  EXPECT_NE(target.ReadSfr(sfr::kScon) & mcs51::bits::kTi, 0);
}

// tick.hex (see the fixture's README) on an 8052: a break point on the
// timer's vector ends each run there, once a period of the timer. The
// interrupt's latency alternates with where in the loop's two-cycle SJMP
// the overflow falls, so the counters count 500 cycles over two periods.
TEST_F(EmulatorSessionTest, RunsStopInTheTimerInterruptOncePerPeriod) {
  icdemu::EmulatorOptions options;
  options.peripherals.on = true;
  RunningEmulator emulator(options);
  UseCable(emulator);
  EscAfter escape;  // ends a run that missed its stop, instead of the test
  escape.Arm(30s);
  host_.keys = &escape;
  TTarget target(host_);
  LoadProgram(target, "tick.hex");
  BreakText = "000B";
  target.SetBreakPoint();
  StopText = "0100";  // never reached
  target.SetStopPoint();

  ASSERT_EQ(target.Run(), 1);
  EXPECT_EQ(StartText, "000B");
  EXPECT_EQ(target.ReadInRam(0x30), 0);
  target.ClearPerform();
  for (int period = 1; period <= 2; ++period) {
    ASSERT_EQ(target.Run(), 1);
    EXPECT_EQ(StartText, "000B");
    EXPECT_EQ(target.ReadInRam(0x30), period);
  }
  target.ReadPerform();
  std::int64_t cycles = 0;
  for (const std::int32_t count : target.Perform) cycles += count;
  EXPECT_EQ(cycles, 500);
}

TEST_F(EmulatorSessionTest, ADroppedAnswerEndsTheSessionAndALateOneDoesNot) {
  Settings().answerTimeout = 1500ms;  // well above the late answer, even on a loaded machine
  icdemu::EmulatorOptions options;
  // Start-up sends four commands; the fifth is the first hex line.
  options.lateAnswers[5] = 100ms;
  options.droppedAnswers.insert(6);
  RunningEmulator emulator(options);
  UseCable(emulator);
  TTarget target(host_);
  target.LoadHexLine(":030000007590FFF9");
  try {
    target.LoadHexLine(":060003000530B29080FA06");
    FAIL() << "an unanswered command came back";
  } catch (const LinkFailure& failure) {
    EXPECT_EQ(failure.message, kNoAnswerText);
  }
}

TEST_F(EmulatorSessionTest, AnswersAtTheLinesOwnPace) {
  icdemu::EmulatorOptions options;
  options.lineDelay = true;
  RunningEmulator emulator(options);
  UseCable(emulator);
  TTarget target(host_);
  target.WriteInRam(0x42, 0x10);
  EXPECT_EQ(target.ReadInRam(0x10), 0x42);  // 128 bytes at 9600 baud
}

}  // namespace
}  // namespace icd::test
