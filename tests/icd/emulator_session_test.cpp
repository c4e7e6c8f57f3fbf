// The ICD engine against the ICD emulator over a pseudo-terminal: a small
// program loaded, stepped, run to a stop point, halted by Esc, its memories,
// trace and counters read back; and the emulator's injected faults.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "icd/icd_settings.h"
#include "platform/key_codes.h"
#include "platform/scripted_input.h"
#include "platform/serial/pseudo_terminal.h"
#include "target/target.h"
#include "tools/icdemu/icd_emulator.h"

namespace icd::test {
namespace {

using namespace std::chrono_literals;

struct LinkFailure {
  std::string message;
};

// The emulator serving in a thread of its own on a fresh cable.
class RunningEmulator {
 public:
  explicit RunningEmulator(const icdemu::EmulatorOptions& options)
      : emulator_(cable_, options, nullptr), server_([this] { emulator_.Serve(stop_); }) {}
  ~RunningEmulator() {
    stop_ = true;
    server_.join();
  }
  const std::string& DevicePath() const { return cable_.SlavePath(); }

 private:
  platform::PseudoTerminal cable_;
  icdemu::IcdEmulator emulator_;
  std::atomic<bool> stop_{false};
  std::thread server_;
};

// A keyboard on which Esc is pressed once, some time after it is armed.
class EscAfter final : public platform::InputSource {
 public:
  void Arm(std::chrono::milliseconds delay) {
    armed_ = true;
    due_ = std::chrono::steady_clock::now() + delay;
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
  bool armed_ = false;
  bool pressed_ = false;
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
  static void LoadProgram(TTarget& target) {
    std::ifstream hex("tests/fixtures/icd/toggle.hex");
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
