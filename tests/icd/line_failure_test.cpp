// The engine's two line failures: no answer from the ICD, and a serial device
// that cannot be opened. Both close the line and go to the fatal handler; the
// engine itself never ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "icd/commands.h"
#include "icd/serial_channel.h"
#include "platform/serial/serial_line.h"
#include "tests/icd/icd_test_support.h"

namespace icd::test {
namespace {

using namespace std::chrono_literals;

// Passes everything to the serial line and notes when it is closed.
class ClosingSpy final : public ByteChannel {
 public:
  ClosingSpy(std::unique_ptr<ByteChannel> line, bool& closed)
      : line_(std::move(line)), closed_(closed) {}
  bool PutByte(std::uint8_t byte) override { return line_->PutByte(byte); }
  bool GetByte(std::uint8_t& byte) override { return line_->GetByte(byte); }
  bool WaitForInput(std::chrono::milliseconds limit) override { return line_->WaitForInput(limit); }
  void Close() override {
    closed_ = true;
    line_->Close();
  }

 private:
  std::unique_ptr<ByteChannel> line_;
  bool& closed_;
};

TEST_F(IcdEngineTest, NoAnswerClosesTheLineAndEndsWithinTheTimeOut) {
  bool closed = false;
  bool closedBeforeMessage = false;
  Settings().openChannel = [&closed](const std::string& argument) -> std::unique_ptr<ByteChannel> {
    return std::make_unique<ClosingSpy>(OpenSerialChannel(argument), closed);
  };
  Settings().onFatal = [&](std::string_view message, std::string_view) {
    closedBeforeMessage = closed;
    throw LinkFailure{std::string(message)};
  };
  // The start-up exchange runs with the default time-out: on a loaded
  // machine an answer may well take longer than the short one tried here.
  auto target = Start();
  Settings().answerTimeout = 150ms;
  icd_.FallSilent();
  const auto start = std::chrono::steady_clock::now();
  try {
    target->ReadSfr(0x80);
    FAIL() << "the read came back without an answer";
  } catch (const LinkFailure& failure) {
    EXPECT_EQ(failure.message, kNoAnswerText);
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 150ms);
  EXPECT_LT(waited, 5s);
  EXPECT_TRUE(closedBeforeMessage);
}

// The message box repaints the screen, whose views read the target again:
// those reads answer at once from the copies, and nothing more goes out on
// the line that failed, so the box is drawn and waits for its key.
TEST_F(IcdEngineTest, ReadsWhileTheNoAnswerMessageShowsStartNoExchange) {
  auto target = Start();
  const std::uint8_t sfrBefore = target->ReadSfr(0x81);
  target->Flags = 0;
  icd_.TakeReceived();
  Settings().answerTimeout = 150ms;
  icd_.FallSilent();
  int messages = 0;
  std::vector<std::uint8_t> readUnderTheBox;
  std::chrono::steady_clock::duration repaintTime{};
  Settings().onFatal = [&](std::string_view message, std::string_view) {
    if (++messages > 1) throw LinkFailure{"a second message inside the first"};
    // A read that waited for an answer would now take far longer than any
    // pause a loaded machine makes.
    Settings().answerTimeout = 30s;
    const auto repaint = std::chrono::steady_clock::now();
    readUnderTheBox = {target->ReadSfr(0x81), target->ReadInRam(0x05), target->ReadInRam(0x85),
                       target->ReadCode(0x0100), target->ReadAux(0x0010)};
    target->ReadTrace();
    target->ReadPerform();
    repaintTime = std::chrono::steady_clock::now() - repaint;
    throw LinkFailure{std::string(message)};
  };
  try {
    target->ReadSfr(0x80);
    FAIL() << "the read came back without an answer";
  } catch (const LinkFailure& failure) {
    EXPECT_EQ(failure.message, kNoAnswerText);
  }
  EXPECT_EQ(messages, 1);
  ASSERT_EQ(readUnderTheBox.size(), 5u);
  EXPECT_EQ(readUnderTheBox[0], sfrBefore);
  EXPECT_LT(repaintTime, 10s) << "a read under the box waited for an answer";
  const Bytes sent = icd_.TakeReceived();
  EXPECT_EQ(sent, Bytes{CmdReadSfr}) << "commands after the failure";
}

TEST_F(IcdEngineTest, AMissingDeviceEndsWithTheBadPortMessage) {
  setenv("ICD_COM1", "/nonexistent/ttyS0", 1);
  try {
    TTarget target(host_);
    FAIL() << "the target came up without a line";
  } catch (const LinkFailure& failure) {
    EXPECT_EQ(failure.message, kBadPortText);
  }
}

// The port cannot be had: the bad-port end, with the system's reason for
// standard error, and nothing is sent to any other device.
TEST_F(IcdEngineTest, APortThatCannotBeHadEndsWithTheBadPortMessageAndItsReason) {
  platform::SerialLine holder;  // another debugger on the ICD's port
  ASSERT_TRUE(holder.OpenLine(1, 9600, 'x', 8, 2));
  const struct {
    const char* name;
    const char* argument;
    const char* com2;
    std::string reasonNames;
  } cases[] = {
      {"held by another program", "COM1", nullptr, icd_.DevicePath()},
      {"named COM2 device missing", "COM2", "/nonexistent/ttyUSB7", "/nonexistent/ttyUSB7"},
  };
  for (const auto& c : cases) {
    if (c.com2 != nullptr) {
      holder.CloseLine();
      setenv("ICD_COM2", c.com2, 1);
    }
    TargetHost host{.keys = &keys_, .portArgument = c.argument};
    try {
      TTarget target(host);
      FAIL() << c.name << ": the target came up";
    } catch (const LinkFailure& failure) {
      EXPECT_EQ(failure.message, kBadPortText) << c.name;
      EXPECT_NE(failure.reason.find(c.reasonNames), std::string::npos) << c.name << ": " << failure.reason;
    }
    EXPECT_EQ(icd_.TakeReceived(), Bytes{}) << c.name;
  }
  unsetenv("ICD_COM2");
}

TEST_F(IcdEngineTest, AFailureNoHandlerTakesOverIsThrownWithItsText) {
  struct Case {
    const char* name;
    std::function<void()> breakLine;
    std::string_view text;
  };
  const Case cases[] = {
      {"silent ICD", [this] { icd_.FallSilent(); }, kNoAnswerText},
      {"missing device", [] { setenv("ICD_COM1", "/nonexistent/ttyS0", 1); }, kBadPortText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool reported = false;
    Settings().onFatal = [&reported](std::string_view, std::string_view) { reported = true; };
    Settings().answerTimeout = 100ms;
    c.breakLine();
    try {
      TTarget target(host_);
      ADD_FAILURE() << "the target came up over a failed line";
    } catch (const LineFailure& failure) {
      EXPECT_EQ(failure.what(), c.text);
    }
    EXPECT_TRUE(reported);
  }
  Settings().onFatal = nullptr;
  try {
    TTarget target(host_);
    ADD_FAILURE() << "the target came up over a failed line";
  } catch (const LineFailure& failure) {
    EXPECT_EQ(failure.what(), kBadPortText);
  }
}

}  // namespace
}  // namespace icd::test
