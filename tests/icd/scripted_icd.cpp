#include "tests/icd/scripted_icd.h"

#include <chrono>
#include <utility>

namespace icd::test {

using namespace std::chrono_literals;

ScriptedIcd::ScriptedIcd() : server_([this] { Serve(); }) {}

ScriptedIcd::~ScriptedIcd() {
  stop_ = true;
  server_.join();
}

std::vector<std::uint8_t> ScriptedIcd::TakeReceived() {
  std::lock_guard lock(mutex_);
  return std::exchange(received_, {});
}

void ScriptedIcd::QueuePcs(std::initializer_list<std::uint16_t> pcs) {
  std::lock_guard lock(mutex_);
  pcs_.assign(pcs);
}

void ScriptedIcd::SetTraceAnswer(std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  traceAnswer_ = std::move(bytes);
}

void ScriptedIcd::SetPerformAnswer(std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  performAnswer_ = std::move(bytes);
}

void ScriptedIcd::AppendAfterNextConfirmation(std::uint8_t byte) {
  std::lock_guard lock(mutex_);
  afterConfirmation_.push_back(byte);
}

void ScriptedIcd::Serve() {
  while (!stop_) {
    const auto command = cable_.ReadByte(10ms);
    if (!command) continue;
    std::vector<std::uint8_t> arguments;
    const bool complete = ReadArguments(*command, arguments);
    {
      std::lock_guard lock(mutex_);
      received_.push_back(*command);
      received_.insert(received_.end(), arguments.begin(), arguments.end());
    }
    if (complete && !silent_) Answer(*command, arguments);
  }
}

bool ScriptedIcd::ReadArguments(std::uint8_t command, std::vector<std::uint8_t>& arguments) {
  std::size_t count = 0;
  switch (command) {
    case 0x00: count = 3; break;
    case 0x02:
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x0B: count = 2; break;
    case 0x0C: count = 3; break;
    default: break;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = cable_.ReadByte(1s);
    if (!byte) return false;
    arguments.push_back(*byte);
    if (command == 0x00 && i == 2) count += *byte;
  }
  return true;
}

void ScriptedIcd::Send(const std::vector<std::uint8_t>& bytes) { cable_.Write(bytes); }

void ScriptedIcd::Answer(std::uint8_t command, const std::vector<std::uint8_t>& arguments) {
  std::vector<std::uint8_t> answer;
  std::lock_guard lock(mutex_);
  switch (command) {
    case 0x01: {
      const std::uint16_t pc = pcs_.front();
      if (pcs_.size() > 1) pcs_.pop_front();
      answer = {static_cast<std::uint8_t>(pc & 0xFF), static_cast<std::uint8_t>(pc >> 8)};
      break;
    }
    case 0x03:
    case 0x10: {
      const unsigned base = command == 0x03 ? 0x00 : 0x80;
      for (unsigned i = 0; i < 128; ++i) answer.push_back(RamByte(base + i));
      break;
    }
    case 0x04:
      for (unsigned i = 0; i < 128; ++i) answer.push_back(SfrByte(0x80 + i));
      break;
    case 0x0A:
      if (answerGo_) answer = {0x00};
      break;
    case 0x0B: {
      const unsigned base = arguments[0] | unsigned{arguments[1]} << 8;
      for (unsigned i = 0; i < 128; ++i) answer.push_back(BlockByte((base + i) & 0xFFFF));
      break;
    }
    case 0x12: answer = traceAnswer_; break;
    case 0x14: answer = performAnswer_; break;
    case 0x0F: break;
    default:
      if (command > 0x14 && command != 0x41) break;
      answer = {0xC0};
      answer.insert(answer.end(), afterConfirmation_.begin(), afterConfirmation_.end());
      afterConfirmation_.clear();
      break;
  }
  Send(answer);
}

}  // namespace icd::test
