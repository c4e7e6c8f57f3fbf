#pragma once
// One command and its answer at a time over the ICD's line. Every answer
// byte is awaited with the settings' time-out; when it runs out the line is
// closed and the failure reported (icd_settings.h).
//
// Once the ICD has failed to answer, the link starts no exchange: while the
// fatal handler shows its message, the screen it repaints reads the target,
// and those reads must answer at once from the engine's copies (a block
// awaited leaves its copy as it was, a byte awaited is FFh) instead of
// timing out again on a closed line.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "icd/byte_channel.h"

namespace icd {

class IcdLink {
 public:
  explicit IcdLink(std::unique_ptr<ByteChannel> channel) : channel_(std::move(channel)) {}
  ~IcdLink() { channel_->Close(); }
  IcdLink(const IcdLink&) = delete;
  IcdLink& operator=(const IcdLink&) = delete;

  // A command byte and its arguments. Bytes still waiting from an earlier
  // exchange are dropped first: the ICD only ever answers, so such bytes
  // can only be the stray confirmation of a halt that crossed the end of a
  // run, and taking them as the next answer would shift every answer after.
  void Command(std::initializer_list<std::uint8_t> commandAndArguments);
  // More bytes of the command just begun (the data of a ROM load).
  void SendByte(std::uint8_t byte) {
    if (!failed_) channel_->PutByte(byte);
  }

  std::uint8_t AwaitByte();
  // Low byte first.
  std::uint16_t AwaitWord();
  // A one-byte answer whose value is not used.
  void AwaitConfirmation() { AwaitByte(); }
  void AwaitBlock(std::span<std::uint8_t> into);

  // For the run's wait, which has no time limit.
  bool GetByte(std::uint8_t& byte) { return !failed_ && channel_->GetByte(byte); }
  bool WaitForInput(std::chrono::milliseconds limit) { return channel_->WaitForInput(limit); }

 private:
  [[noreturn]] void NoAnswer();

  std::unique_ptr<ByteChannel> channel_;
  bool failed_ = false;
};

// Reports a failed line to the fatal handler; when the handler returns, or
// there is none, throws LineFailure.
// The reason (empty: none) says what the system refused.
[[noreturn]] void ReportLineFailure(std::string_view utf8Message, std::string_view reason = {});

}  // namespace icd
