#pragma once
// A scripted in-circuit debugger on the master side of a pseudo-terminal:
// it records every byte the engine sends and answers each command from a
// fixed memory pattern and a few settable answers, in a thread of its own.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial/pseudo_terminal.h"

namespace icd::test {

class ScriptedIcd {
 public:
  ScriptedIcd();
  ~ScriptedIcd();

  const std::string& DevicePath() const { return cable_.SlavePath(); }

  // Every byte received since the last call.
  std::vector<std::uint8_t> TakeReceived();

  // Answers of CmdGetPc in turn; the last one repeats.
  void QueuePcs(std::initializer_list<std::uint16_t> pcs);
  void AnswerGo(bool answer) { answerGo_ = answer; }
  void SetTraceAnswer(std::vector<std::uint8_t> bytes);
  void SetPerformAnswer(std::vector<std::uint8_t> bytes);
  // Sends nothing at all from now on.
  void FallSilent() { silent_ = true; }
  // Bytes sent unasked after the next confirmation.
  void AppendAfterNextConfirmation(std::uint8_t byte);

  // The memory pattern the answers come from.
  static std::uint8_t RamByte(unsigned address) {
    return static_cast<std::uint8_t>(address ^ 0x5A);
  }
  static std::uint8_t SfrByte(unsigned address) {
    return static_cast<std::uint8_t>(address ^ 0xA5);
  }
  static std::uint8_t BlockByte(unsigned address) {
    return static_cast<std::uint8_t>((address & 0xFF) ^ (address >> 8));
  }

 private:
  void Serve();
  void Answer(std::uint8_t command, const std::vector<std::uint8_t>& arguments);
  bool ReadArguments(std::uint8_t command, std::vector<std::uint8_t>& arguments);
  void Send(const std::vector<std::uint8_t>& bytes);

  platform::PseudoTerminal cable_;
  std::mutex mutex_;
  std::vector<std::uint8_t> received_;
  std::deque<std::uint16_t> pcs_{0};
  std::vector<std::uint8_t> traceAnswer_{0, 0, 0};
  std::vector<std::uint8_t> performAnswer_ = std::vector<std::uint8_t>(32, 0);
  std::vector<std::uint8_t> afterConfirmation_;
  std::atomic<bool> answerGo_{true};
  std::atomic<bool> silent_{false};
  std::atomic<bool> stop_{false};
  std::thread server_;
};

}  // namespace icd::test
