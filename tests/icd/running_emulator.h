#pragma once
// The ICD emulator serving in a thread of its own on a fresh cable, and a
// log sink that counts the commands it reports.
#include <atomic>
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include "platform/serial/host_line.h"
#include "platform/serial/pseudo_terminal.h"
#include "tools/icdemu/icd_emulator.h"

namespace icd::test {

class RunningEmulator {
 public:
  explicit RunningEmulator(const icdemu::EmulatorOptions& options,
                           platform::HostLine* serialPort = nullptr, std::ostream* log = nullptr)
      : emulator_(cable_, options, log, serialPort), server_([this] { emulator_.Serve(stop_); }) {}
  ~RunningEmulator() {
    stop_ = true;
    server_.join();
  }
  RunningEmulator(const RunningEmulator&) = delete;
  RunningEmulator& operator=(const RunningEmulator&) = delete;
  const std::string& DevicePath() const { return cable_.SlavePath(); }

 private:
  platform::PseudoTerminal cable_;
  icdemu::IcdEmulator emulator_;
  std::atomic<bool> stop_{false};
  std::thread server_;
};

// The emulator's --log as a stream: one line per command it received. The
// emulator logs a command before it answers, so once the engine has its
// answer the count includes it.
class CommandCounter {
 public:
  std::ostream& Log() { return stream_; }
  std::size_t Commands() const { return lines_.load(); }

 private:
  class LineCounting final : public std::streambuf {
   public:
    explicit LineCounting(std::atomic<std::size_t>& lines) : lines_(lines) {}

   protected:
    int_type overflow(int_type c) override {
      if (c == '\n') ++lines_;
      return traits_type::not_eof(c);
    }

   private:
    std::atomic<std::size_t>& lines_;
  };

  std::atomic<std::size_t> lines_{0};
  LineCounting buffer_{lines_};
  std::ostream stream_{&buffer_};
};

}  // namespace icd::test
