// The engine's two fatal ends: no answer from the ICD, and a serial device
// that cannot be opened. Both close the line and end the program with exit
// code 0 through the fatal handler.
#include <gtest/gtest.h>

#include <chrono>

#include "icd/serial_channel.h"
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
  Settings().onFatal = [&](std::string_view message) {
    closedBeforeMessage = closed;
    throw LinkFailure{std::string(message)};
  };
  Settings().answerTimeout = 150ms;
  auto target = Start();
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

TEST_F(IcdEngineTest, AMissingDeviceEndsWithTheBadPortMessage) {
  setenv("ICD_COM1", "/nonexistent/ttyS0", 1);
  try {
    TTarget target(host_);
    FAIL() << "the target came up without a line";
  } catch (const LinkFailure& failure) {
    EXPECT_EQ(failure.message, kBadPortText);
  }
}

TEST_F(IcdEngineTest, WithoutAHandlerTheTextGoesToStandardErrorAndTheExitCodeIsZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Settings().onFatal = nullptr;
  Settings().answerTimeout = 100ms;
  icd_.FallSilent();
  EXPECT_EXIT(TTarget target(host_), ::testing::ExitedWithCode(0),
              "Нет ответа от внутрисхемной насадки\\.\nСм\\. руководство по ICD\\.");
  setenv("ICD_COM1", "/nonexistent/ttyS0", 1);
  EXPECT_EXIT(TTarget target(host_), ::testing::ExitedWithCode(0), "Неверный номер СОМа\nили он");
}

}  // namespace
}  // namespace icd::test
