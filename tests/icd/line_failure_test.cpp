// The engine's two line failures: no answer from the ICD, and a serial device
// that cannot be opened. Both close the line and go to the fatal handler; the
// engine itself never ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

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
    Settings().onFatal = [&reported](std::string_view) { reported = true; };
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
