#include "icd/icd_link.h"

#include "icd/icd_settings.h"

namespace icd {

void ReportLineFailure(std::string_view utf8Message, std::string_view reason) {
  const FatalLinkHandler& handler = Settings().onFatal;
  if (handler) handler(utf8Message, reason);
  throw LineFailure(utf8Message);
}

void IcdLink::Command(std::initializer_list<std::uint8_t> commandAndArguments) {
  if (failed_) return;
  std::uint8_t stale = 0;
  while (channel_->GetByte(stale)) {
  }
  for (const std::uint8_t byte : commandAndArguments) channel_->PutByte(byte);
}

std::uint8_t IcdLink::AwaitByte() {
  std::uint8_t byte = 0xFF;
  if (failed_ || channel_->GetByte(byte)) return byte;
  const auto deadline = std::chrono::steady_clock::now() + Settings().answerTimeout;
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) NoAnswer();
    channel_->WaitForInput(left);
    if (channel_->GetByte(byte)) return byte;
  }
}

std::uint16_t IcdLink::AwaitWord() {
  const std::uint8_t low = AwaitByte();
  const std::uint8_t high = AwaitByte();
  return static_cast<std::uint16_t>(high << 8 | low);
}

void IcdLink::AwaitBlock(std::span<std::uint8_t> into) {
  for (std::uint8_t& byte : into) {
    const std::uint8_t answer = AwaitByte();
    if (failed_) return;
    byte = answer;
  }
}

void IcdLink::NoAnswer() {
  failed_ = true;
  channel_->Close();
  ReportLineFailure(kNoAnswerText);
}

}  // namespace icd
